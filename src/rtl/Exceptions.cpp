#include "rtl/Exceptions.h"

namespace migwizard {

void Assert(bool condition, const std::string& message) {
  if (!condition) {
    throw EAssertionFailed("Assertion failed: " + message);
  }
}

}  // namespace migwizard
