#include <cstdlib>

#include "testing/Environment.h"

namespace migwizard::testkit {

void SetEnvironment(const char* name, const char* value) {
  if (value != nullptr)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

}  // namespace migwizard::testkit
