/*
 * Defines AssertionFailed out of line, prefixing the message before throwing.
 */
#include "rtl/Exceptions.h"

namespace migwizard {

void AssertionFailed(std::string_view message) {
  throw EAssertionFailed("Assertion failed: " + std::string(message));
}

}  // namespace migwizard
