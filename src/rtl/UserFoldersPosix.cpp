/*
 * Finds the configuration folder. An absolute XDG_CONFIG_HOME is used as it is; otherwise the
 * folder is .config under HOME, or under the password database's home folder when HOME is unset or
 * empty.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"
#include "rtl/UserFolders.h"

namespace migwizard {

namespace {

std::string HomeFolder() {
  std::string home = EnvironmentValue("HOME");
  if (home.empty()) {
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr)
      home = user->pw_dir;
  }
  return home;
}

}  // namespace

// getenv gives null for an unset variable, and that becomes "", the same as a variable set to
// nothing.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string UserConfigFolder() {
  // Relative values of XDG_CONFIG_HOME are invalid and ignored.
  const std::string xdg = EnvironmentValue("XDG_CONFIG_HOME");
  if (IsAbsolutePath(xdg))
    return xdg;
  return Utf8Of(PathOf(HomeFolder()) / ".config");
}

}  // namespace migwizard
