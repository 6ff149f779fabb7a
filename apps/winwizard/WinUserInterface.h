// TWinUserInterface: the user-interface services of the Windows front end.
// Dialog models are shown through their Win32 views (the wizard, the save
// warning, the preview and the results window), messages are the system's
// message boxes, the pickers are the system's file and folder dialogs, the
// busy indication is the wait cursor, documents open in the program Windows
// associates with them, and long work runs on a thread of its own under a
// progress dialog that keeps painting.
//
// A test replaces the message boxes and the pickers with answers of its own
// (SetMessageHook, SetPickerHook) and opens documents with a function of its
// own; the dialogs it drives through TWinDialog's shown hook.
#pragma once

#include "WinApi.h"

#include <functional>
#include <string>

#include "ide/IdeInterfaces.h"

namespace migwizard {

// The title of the front end's own messages (errors, exceptions).
inline constexpr const char* FrontEndTitle = "ZYNTRA Migration Wizard";

class TWinUserInterface : public IUserInterface {
 public:
  // A message box's answer: IDOK, IDYES or IDNO.
  using TMessageHook =
      std::function<int(const std::string& text, const std::string& caption, UINT flags)>;
  // A picker's answer: false for cancelled; `path` in and out.
  using TPickerHook = std::function<bool(const std::string& title, std::string& path)>;

  TModalResult ShowModal(TDialogModel& dialog) override;
  void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  bool SelectFile(const std::string& title, const std::string& filter,
                  std::string& fileName) override;
  bool SelectFolder(const std::string& title, std::string& folder) override;
  void BeginBusy() override;
  void EndBusy() override;
  void RunWithProgress(const std::string& title,
                       const std::function<void(IProgress& progress)>& work) override;
  void OpenDocument(const std::string& fileName) override;
  void HandleException(const std::exception& error) override;

  void SetMessageHook(TMessageHook hook) { FMessageHook = std::move(hook); }
  void SetPickerHook(TPickerHook hook) { FPickerHook = std::move(hook); }
  void SetDocumentOpener(std::function<void(const std::string&)> opener) {
    FDocumentOpener = std::move(opener);
  }

 private:
  int Message(const std::string& text, const std::string& caption, UINT flags);
  // The window the dialogs belong to: the active window of this thread.
  static HWND Owner();

  TMessageHook FMessageHook;
  TPickerHook FPickerHook;
  std::function<void(const std::string&)> FDocumentOpener;
  HCURSOR FCursorBeforeBusy = nullptr;
  int FBusyDepth = 0;
};

// Turns "Undo files (*.reu)|*.reu|All files (*.*)|*.*" into the system's
// filter: the same parts separated by NUL characters, ending with two.
std::wstring SystemFileFilter(const std::string& filter);

}  // namespace migwizard
