#include <windows.h>
// After windows.h: shellapi.h needs its types.
#include <shellapi.h>

#include <iostream>

#include "Platform.h"
#include "rtl/WideText.h"

namespace migwizard::cli {

void OpenDocument(const std::string& path) {
  // ShellExecuteW reports success with a value above 32.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", WideFromUtf8(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32)
    std::cerr << "warning: cannot open " << path << "\n";
}

}  // namespace migwizard::cli
