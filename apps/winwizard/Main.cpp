// migwizard-wizard [PROJECT]: the ZYNTRA Migration Wizard on Windows, on
// the project given (the Delphi IDE's Tools menu passes $PROJECT) or on one
// the user picks.
#include "WinApi.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "DelphiToolsMenu.h"
#include "Revision.h"
#include "UserPath.h"
#include "WizardArguments.h"
#include "WizardFrontEnd.h"
#include "WizardLibraryPath.h"
#include "rtl/WideText.h"

namespace {

using namespace migwizard;

std::vector<std::string> ArgumentWords() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i)
    result.push_back(Utf8FromWide(words[i]));
  LocalFree(words);
  return result;
}

// A windowed program has no console of its own: the text goes to standard
// output where that was redirected, else to the console of the program that
// started it. False when there is neither.
bool TellConsole(const std::string& text, bool error) {
  const DWORD which = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  HANDLE out = GetStdHandle(which);
  if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
    out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                      nullptr);
  DWORD written = 0;
  return out != nullptr && out != INVALID_HANDLE_VALUE &&
         WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The text on the console, else in a message box.
void Tell(const std::string& text, bool error) {
  if (!TellConsole(text, error))
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(FrontEndTitle).c_str(),
                error ? MB_ICONERROR : MB_ICONINFORMATION);
}

// The installer runs the Tools menu options with no console and no one to
// click a message box away: their notes go to the console or nowhere.
int Finish(const TToolsMenuChange& change) {
  for (const std::string& note : change.Notes)
    TellConsole(note + "\n", true);
  return change.Ok ? 0 : 1;
}

std::wstring ProgramPath() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

std::string ProgramFolder() {
  const std::wstring path = ProgramPath();
  const std::size_t slash = path.find_last_of(L"\\/");
  return Utf8FromWide(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const TWizardArguments arguments = ReadWizardArguments(ArgumentWords());
  switch (arguments.Action) {
    case TWizardArguments::Help:
      Tell(WizardUsage, false);
      return 0;
    case TWizardArguments::Version:
      Tell(std::string("migwizard-wizard ") + MIGWIZARD_VERSION + " (revision " +
               MIGWIZARD_REVISION + ")\n",
           false);
      return 0;
    case TWizardArguments::AddToPath:
      return AddToUserPath(WideFromUtf8(arguments.Project)) ? 0 : 1;
    case TWizardArguments::RemoveFromPath:
      return RemoveFromUserPath(WideFromUtf8(arguments.Project)) ? 0 : 1;
    case TWizardArguments::AddToDelphiTools:
      return Finish(AddToDelphiTools(WizardToolsEntry(ProgramPath())));
    case TWizardArguments::RemoveFromDelphiTools:
      return Finish(RemoveFromDelphiTools(ProgramPath()));
    case TWizardArguments::Error:
      Tell(arguments.Problem + "\n" + WizardUsage, true);
      return 2;
    case TWizardArguments::Run:
      break;
  }
  INITCOMMONCONTROLSEX controls{sizeof(controls),
                                ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  {
    TWizardFrontEnd frontEnd;
    status = frontEnd.Run(arguments, FindWizardLibrary(ProgramFolder()));
  }
  CoUninitialize();
  return status;
}
