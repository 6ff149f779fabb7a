// Where the current user's settings live, and the environment read in UTF-8:
// the platform's own rules (UserFoldersPosix.cpp, UserFoldersWindows.cpp).
#pragma once

#include <string>

namespace migwizard {

// The value of an environment variable in UTF-8; "" when it is not set.
std::string EnvironmentValue(const char* name);

// The folder of the user's configuration files: $XDG_CONFIG_HOME (when it is
// absolute) or ~/.config on a POSIX system, %APPDATA% on Windows.
std::string UserConfigFolder();

}  // namespace migwizard
