// What a host (an IDE with a window, or the headless project model) offers
// the conversion: the open project group and project, its modules and their
// editors, and the actions save, close, reload and open.
//
// The interfaces are small on purpose: the engine and the wizard reach the
// host only through them, so any project model can serve. Objects handed out
// by a host stay owned by the host and live until the project group is closed.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "rtl/ScopeExit.h"

namespace migwizard {

class IProject;

// A view of one file of a module (a unit's source, its form).
class IEditor {
 public:
  virtual ~IEditor() = default;
  virtual std::string FileName() const = 0;
  // True for the source editor of a unit (not a form designer).
  virtual bool IsSourceEditor() const = 0;
  // Brings the editor to the front.
  virtual void Show() = 0;
};

// A module open in the host: a project group, a project, or a unit with its form.
class IModule {
 public:
  virtual ~IModule() = default;
  virtual std::string FileName() const = 0;
  // The files of the module (a unit with a form has two) and their editors.
  virtual int ModuleFileCount() const = 0;
  virtual IEditor* ModuleFileEditor(int index) = 0;
  // The projects that own the module.
  virtual int OwnerCount() const = 0;
  virtual IProject* Owner(int index) = 0;
};

class IProject : public virtual IModule {
 public:
  // The project's module entries; entry 0 is the project file itself.
  virtual int GetModuleCount() const = 0;
  // The file name of a module entry; may be empty.
  virtual std::string GetModuleFileName(int index) const = 0;
  // Saves the project and its units; false when it could not be saved.
  virtual bool Save(bool forceSave) = 0;
};

class IProjectGroup : public virtual IModule {
 public:
  // The active project, or null when the group holds none.
  virtual IProject* ActiveProject() = 0;
  // Closes the group with its projects; true when closed.
  virtual bool Close() = 0;
};

// The modules open in the host, in the host's order.
class IModuleServices {
 public:
  virtual ~IModuleServices() = default;
  virtual int ModuleCount() const = 0;
  virtual IModule* Module(int index) = 0;
  // The project group among the open modules, or null.
  virtual IProjectGroup* ProjectGroup() = 0;
};

// File actions of the host.
class IActionServices {
 public:
  virtual ~IActionServices() = default;
  // Reloads a file from disk into its open editor; true when reloaded.
  virtual bool ReloadFile(const std::string& fileName) = 0;
  // Opens a project, as a new project group; true when opened.
  virtual bool OpenProject(const std::string& fileName, bool newProjectGroup) = 0;
  // Opens a file in the host's source view with line `line` (from 1) in
  // view and the cursor on it; false when the host has no source view or
  // cannot show the file.
  virtual bool ShowSourceLine(const std::string& /*fileName*/, int /*line*/) { return false; }
};

// An item of the host's main menu.
class IMenuItem {
 public:
  virtual ~IMenuItem() = default;
  // The item's component name (unique in the menu) and its caption ("&" marks
  // an accelerator).
  virtual std::string Name() const = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // What a click does; an empty handler does nothing.
  virtual void SetOnClick(std::function<void()> handler) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // The items below this one, in order.
  virtual int Count() const = 0;
  virtual IMenuItem* Item(int index) = 0;
};

// The host's main menu and the insertion of new items into it.
class IMainMenu {
 public:
  virtual ~IMainMenu() = default;
  virtual int TopLevelCount() const = 0;
  virtual IMenuItem* TopLevelItem(int index) = 0;
  // A new item owned by the menu, not yet placed in it.
  virtual IMenuItem* CreateMenuItem(const std::string& name, const std::string& caption,
                                    std::function<void()> onClick) = 0;
  // Places a created item relative to the item named `referenceName`: as its
  // last child (insertAsChild), after it, or before it. False when there is no
  // item of that name.
  virtual bool InsertMenuItem(const std::string& referenceName, IMenuItem* item, bool insertAfter,
                              bool insertAsChild) = 0;
  // Takes an item (and its children) out of the menu and frees it.
  virtual void RemoveMenuItem(IMenuItem* item) = 0;
};

enum class TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo };
enum class TMessageIcon { miInformation, miError, miWarning, miQuestion };

// The toolkit-free model of a dialog. A host shows it through the view it
// has for the model's class; the view forwards the user's actions to the
// model and shows the model's state.
class TDialogModel {
 public:
  virtual ~TDialogModel() = default;
  // Called by the host when the view has closed with a result.
  virtual void SetModalResult(TModalResult result) { FModalResult = result; }
  TModalResult ModalResult() const { return FModalResult; }

 private:
  TModalResult FModalResult = TModalResult::mrNone;
};

// What long work tells the host while it runs, and asks it. A host may call
// these from the thread the work runs on.
class IProgress {
 public:
  virtual ~IProgress() = default;
  // A new phase of the work; `cancellable` says whether the user may still
  // stop it.
  virtual void PhaseStarted(const std::string& phase, bool cancellable) = 0;
  // Item `index` (from 0) of `count` has started.
  virtual void ItemStarted(int index, int count, const std::string& item) = 0;
  // True once the user has asked to stop.
  virtual bool CancelRequested() = 0;
};

// The progress of work that no one watches.
class TSilentProgress : public IProgress {
 public:
  void PhaseStarted(const std::string&, bool) override {}
  void ItemStarted(int, int, const std::string&) override {}
  bool CancelRequested() override { return false; }
};

// What the host offers the wizard for talking to the user.
class IUserInterface {
 public:
  virtual ~IUserInterface() = default;
  // Shows a dialog modally; returns how it was closed.
  virtual TModalResult ShowModal(TDialogModel& dialog) = 0;
  // A message box with one OK button.
  virtual void MessageBox(const std::string& text, const std::string& caption,
                          TMessageIcon icon) = 0;
  // A question with Yes and No buttons, No the default; true for Yes. A
  // host that cannot ask answers No, the answer that changes nothing.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) {
    (void)text;
    (void)caption;
    return false;
  }
  // The open-file dialog: `fileName` in and out; `filter` like
  // "Undo files (*.reu)|*.reu|All files (*.*)|*.*". False when cancelled.
  virtual bool SelectFile(const std::string& title, const std::string& filter,
                          std::string& fileName) = 0;
  // The save-file dialog: `fileName` in (the name offered) and out; `filter`
  // as for SelectFile. False when cancelled; a host without one cancels.
  virtual bool SelectSaveFile(const std::string& title, const std::string& filter,
                              std::string& fileName) {
    (void)title;
    (void)filter;
    (void)fileName;
    return false;
  }
  // The folder browser: `folder` in and out. False when cancelled.
  virtual bool SelectFolder(const std::string& title, std::string& folder) = 0;
  // Shows and removes the busy indication of long work.
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;
  // Runs long work and shows its progress under `title`. A host may run it on
  // another thread, keeping its windows painting; either way the call returns
  // when the work has ended, with the work's exception if it threw. This one
  // runs it here, under the busy indication.
  virtual void RunWithProgress(const std::string& title,
                               const std::function<void(IProgress& progress)>& work) {
    (void)title;
    TSilentProgress progress;
    BeginBusy();
    TScopeExit busyEnd([this] { EndBusy(); });
    work(progress);
  }
  // Opens a document with the desktop's associated program.
  virtual void OpenDocument(const std::string& fileName) = 0;
  // Reports an exception that reached the host.
  virtual void HandleException(const std::exception& error) = 0;
};

// The host as a whole, as a host hands it to the wizard library it loads;
// it outlives the library.
class IIdeServices {
 public:
  virtual ~IIdeServices() = default;
  virtual IModuleServices* ModuleServices() = 0;
  virtual IActionServices* ActionServices() = 0;
  // The main menu and the user interface; null in a host without them.
  virtual IMainMenu* MainMenu() { return nullptr; }
  virtual IUserInterface* UserInterface() { return nullptr; }
};

}  // namespace migwizard
