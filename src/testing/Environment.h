// Setting the environment of the test process the same way on every platform.
#pragma once

namespace migwizard::testkit {

// Sets an environment variable, or removes it when `value` is null.
void SetEnvironment(const char* name, const char* value);

}  // namespace migwizard::testkit
