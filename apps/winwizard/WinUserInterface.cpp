#include "WinUserInterface.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <filesystem>
#include <vector>

#include "MessageIcons.h"
#include "PreviewWindow.h"
#include "ProgressWindow.h"
#include "ResultsWindow.h"
#include "SaveWarnWindow.h"
#include "WizardWindow.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/WideText.h"

namespace migwizard {

namespace {

// The folder dialog starts in the folder given, where it exists.
int CALLBACK StartFolder(HWND window, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data != 0)
    SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

std::wstring SystemFileFilter(const std::string& filter) {
  std::wstring result = WideFromUtf8(filter);
  for (wchar_t& c : result) {
    if (c == L'|')
      c = L'\0';
  }
  result += L'\0';
  result += L'\0';
  return result;
}

HWND TWinUserInterface::Owner() {
  return GetActiveWindow();
}

TModalResult TWinUserInterface::ShowModal(TDialogModel& dialog) {
  if (auto* wizard = dynamic_cast<TWizardForm*>(&dialog))
    return TWizardWindow(*wizard, *this).Run(Owner());
  if (auto* warning = dynamic_cast<TSaveWarnForm*>(&dialog))
    return TSaveWarnWindow(*warning).Run(Owner());
  if (auto* results = dynamic_cast<TResultsForm*>(&dialog))
    return TResultsWindow(*results).Run(Owner());
  if (auto* preview = dynamic_cast<TPreviewForm*>(&dialog))
    return TPreviewWindow(*preview).Run(Owner());
  throw Exception("The host has no view for this dialog.");
}

int TWinUserInterface::Message(const std::string& text, const std::string& caption, UINT flags) {
  if (FMessageHook)
    return FMessageHook(text, caption, flags);
  return ::MessageBoxW(Owner(), WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                       flags | MB_TASKMODAL);
}

void TWinUserInterface::MessageBox(const std::string& text, const std::string& caption,
                                   TMessageIcon icon) {
  Message(text, caption, MB_OK | MessageBoxIcon(icon));
}

bool TWinUserInterface::AskYesNo(const std::string& text, const std::string& caption) {
  return Message(text, caption, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

bool TWinUserInterface::SelectFile(const std::string& title, const std::string& filter,
                                   std::string& fileName) {
  if (FPickerHook)
    return FPickerHook(title, fileName);
  const std::wstring filters = SystemFileFilter(filter);
  const std::wstring caption = WideFromUtf8(title);
  std::filesystem::path start = PathOf(fileName);
  std::wstring folder;
  std::vector<wchar_t> file(32768, L'\0');
  std::error_code error;
  if (!fileName.empty() && std::filesystem::is_directory(start, error)) {
    folder = start.wstring();
  } else if (!fileName.empty()) {
    folder = start.parent_path().wstring();
    const std::wstring name = start.filename().wstring();
    std::copy(name.begin(), name.end(), file.begin());
  }
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Owner();
  dialog.lpstrFilter = filters.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = caption.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!GetOpenFileNameW(&dialog))
    return false;
  fileName = Utf8FromWide(file.data());
  return true;
}

bool TWinUserInterface::SelectFolder(const std::string& title, std::string& folder) {
  if (FPickerHook)
    return FPickerHook(title, folder);
  const std::wstring caption = WideFromUtf8(title);
  const std::wstring start = WideFromUtf8(folder);
  BROWSEINFOW browse{};
  browse.hwndOwner = Owner();
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  browse.lpfn = StartFolder;
  browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (chosen == nullptr)
    return false;
  std::vector<wchar_t> path(32768, L'\0');
  const bool named = SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), 0);
  CoTaskMemFree(chosen);
  if (!named)
    return false;
  folder = Utf8FromWide(path.data());
  return true;
}

void TWinUserInterface::BeginBusy() {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  if (FBusyDepth++ == 0)
    FCursorBeforeBusy = previous;
}

void TWinUserInterface::EndBusy() {
  if (FBusyDepth == 0)
    return;
  if (--FBusyDepth == 0)
    SetCursor(FCursorBeforeBusy != nullptr ? FCursorBeforeBusy : LoadCursorW(nullptr, IDC_ARROW));
}

void TWinUserInterface::RunWithProgress(const std::string& title,
                                        const std::function<void(IProgress& progress)>& work) {
  TProgressWindow(title, work).Run(Owner());
}

void TWinUserInterface::OpenDocument(const std::string& fileName) {
  if (FDocumentOpener) {
    FDocumentOpener(fileName);
    return;
  }
  ShellExecuteW(nullptr, L"open", WideFromUtf8(fileName).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TWinUserInterface::HandleException(const std::exception& error) {
  MessageBox(error.what(), FrontEndTitle, TMessageIcon::miError);
}

}  // namespace migwizard
