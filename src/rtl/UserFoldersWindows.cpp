/*
 * Reads variables through the wide Windows calls and turns them into UTF-8; the configuration
 * folder is %APPDATA%.
 */
#include <windows.h>

#include <vector>

#include "rtl/UserFolders.h"
#include "rtl/WideText.h"

namespace migwizard {

std::string EnvironmentValue(const char* name) {
  const std::wstring wideName = WideFromUtf8(name);
  // With no buffer the call returns the size needed, NUL included; 0 means unset or failed.
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0)
    return {};
  std::vector<wchar_t> value(size);
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  return Utf8FromWide(std::wstring_view(value.data(), length));
}

std::string UserConfigFolder() {
  return EnvironmentValue("APPDATA");
}

}  // namespace migwizard
