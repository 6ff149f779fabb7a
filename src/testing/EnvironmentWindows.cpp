#include <cstdlib>

#include "testing/Environment.h"

namespace migwizard::testkit {

// An empty value removes the variable on Windows.
void SetEnvironment(const char* name, const char* value) {
  _putenv_s(name, value != nullptr ? value : "");
}

}  // namespace migwizard::testkit
