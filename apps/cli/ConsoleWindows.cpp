#include <windows.h>
// After windows.h: shellapi.h needs its types.
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "Platform.h"
#include "rtl/WideText.h"

namespace migwizard::cli {

std::vector<std::string> PrepareConsole(int argc, char** argv) {
  SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr)
    return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i)
    arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

bool StandardErrorIsTerminal() {
  return _isatty(_fileno(stderr)) != 0;
}

bool StandardOutputIsTerminal() {
  return _isatty(_fileno(stdout)) != 0;
}

}  // namespace migwizard::cli
