// TQtUserInterface: the host's user-interface services on Qt. Dialog models
// are shown through their Qt views (the wizard, the save warning, the
// preview and the results window), message
// boxes and the file and folder pickers are Qt dialogs, the busy indication
// is the wait cursor, documents open in the desktop's associated program (or,
// where the desktop has none, in the host's own viewer, telling the user so),
// and an exception that reaches the host is shown in an error box.
//
// Long work runs on a thread of its own under a progress dialog; the
// interface thread keeps its event loop going meanwhile, and the call
// returns once the work has ended.
//
// Every modal dialog runs through RunModal, the dialogs' views included (they
// see this object as their IDialogHost). A test installs a modal hook,
// which is called with each dialog once it is showing, inside its modal loop,
// and answers it by working its real controls; without a hook the dialogs
// wait for the user.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>

#include "DialogHost.h"
#include "ide/IdeInterfaces.h"

namespace migwizard {

// The title of the host's own messages (errors, exceptions).
inline constexpr const char* HostTitle = "migwizard";

// Turns a filter of the form "Undo files (*.reu)|*.reu|All files (*.*)|*.*"
// into Qt's name filters ("Undo files (*.reu)", "All files (*)"); "*.*"
// means every file, as the pattern "*" does here.
QStringList NameFiltersFromFilter(const std::string& filter);

class TQtUserInterface : public IUserInterface, public IDialogHost {
 public:
  using TModalHook = std::function<void(QDialog& dialog)>;
  // Called on the work's thread after each phase (index -1) and each item of
  // long work has been sent to the dialog (tests hold the work there).
  using TProgressHook = std::function<void(const std::string& phase, int index)>;

  // `parent` (borrowed, may be null) is the window the dialogs belong to.
  explicit TQtUserInterface(QWidget* parent) : FParent(parent) {}
  ~TQtUserInterface() override;

  TModalResult ShowModal(TDialogModel& dialog) override;
  void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  bool SelectFile(const std::string& title, const std::string& filter,
                  std::string& fileName) override;
  bool SelectSaveFile(const std::string& title, const std::string& filter,
                      std::string& fileName) override;
  bool SelectFolder(const std::string& title, std::string& folder) override;
  void BeginBusy() override;
  void EndBusy() override;
  void RunWithProgress(const std::string& title,
                       const std::function<void(IProgress& progress)>& work) override;
  // Opens documents on the interface thread, whichever thread asks.
  void OpenDocument(const std::string& fileName) override;
  void HandleException(const std::exception& error) override;

  // Shows a dialog modally and returns QDialog's result code.
  int RunModal(QDialog& dialog) override;
  void SetModalHook(TModalHook hook) { FModalHook = std::move(hook); }
  void SetProgressHook(TProgressHook hook) { FProgressHook = std::move(hook); }
  // Shows the checklist a run saved, once its results window is closed.
  void SetChecklistViewer(std::function<void(const std::string& path)> viewer) {
    FChecklistViewer = std::move(viewer);
  }
  // Opens documents with this function instead of the desktop (tests).
  void SetDocumentOpener(std::function<void(const std::string&)> opener) {
    FDocumentOpener = std::move(opener);
  }
  // Hands a document to the desktop; false when no program took it. The
  // default asks the desktop services (tests put a launcher that fails).
  void SetDesktopLauncher(std::function<bool(const std::string&)> launcher) {
    FDesktopLauncher = std::move(launcher);
  }
  // Shows a document the desktop did not open in the host's own viewer;
  // false when it cannot be shown there either.
  void SetDocumentViewer(std::function<bool(const std::string&)> viewer) {
    FDocumentViewer = std::move(viewer);
  }
  QWidget* Parent() const { return FParent; }

 private:
  // The file picker of SelectFile, or with `save` of SelectSaveFile.
  bool PickFile(const std::string& title, const std::string& filter, std::string& fileName,
                bool save);

  QWidget* FParent;
  TModalHook FModalHook;
  std::function<void(const std::string& path)> FChecklistViewer;
  TProgressHook FProgressHook;
  std::function<void(const std::string&)> FDocumentOpener;
  std::function<bool(const std::string&)> FDesktopLauncher;
  std::function<bool(const std::string&)> FDocumentViewer;
  int FBusyDepth = 0;
};

}  // namespace migwizard
