// TMainWindow: the host's IDE-like main window. Its menu bar (File, Search,
// Help and whatever a wizard library adds in between) is a TQtMainMenu;
// below it the open project is a tree at the left (the project file, its
// units, each unit's forms), and the files opened from the tree are shown
// read-only in tabs at the right, with line numbers and syntax colours;
// forms stored in binary are shown as their text. Below them, the
// "Migration checklist" panel (View > Migration Checklist) lists what a run
// left to do by hand.
//
// The window only shows: the host tells it what the project holds, which
// file changed on disk and which one to bring to the front, and it hands
// the File menu's commands to the host. A tab is made when the user opens a
// file (or the host asks), so a project of a thousand units opens at once.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChecklistDock.h"
#include "CodeEditor.h"
#include "QtMainMenu.h"

class QDialog;
class QDockWidget;
class QLabel;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace migwizard {

class TMainWindow : public QMainWindow {
 public:
  // What the host does for the window's own menu items.
  struct TCommands {
    std::function<void()> OpenProject;
    std::function<void()> CloseProject;
    std::function<void()> About;
  };
  // Runs a modal dialog of the window (the go-to-line question) and returns
  // QDialog's result code; the host runs them as it runs all its dialogs.
  using TModalRunner = std::function<int(QDialog& dialog)>;

  TMainWindow();
  ~TMainWindow() override;

  TQtMainMenu& Menu() const { return *FMenu; }
  void SetCommands(TCommands commands) { FCommands = std::move(commands); }
  void SetModalRunner(TModalRunner runner) { FModalRunner = std::move(runner); }

  // Shows a project's module entries (entry 0 is the project file) in the
  // tree and the project file in a tab; no project when `modules` is empty.
  void ShowProject(const std::vector<std::string>& modules);
  // Shows a file in its tab, made on first use, in front; null when the
  // file does not exist.
  TCodeEditor* OpenSource(const std::string& fileName);
  // Reads a file's tab and those of its unit's forms again from disk; false
  // when none of them has a tab.
  bool ReloadSource(const std::string& fileName);
  // Brings a file's tab to the front and selects it in the tree; false when
  // it has no tab.
  bool ShowSource(const std::string& fileName);
  // Search > Go to Line Number: asks for a line of the front tab and goes
  // there.
  void GoToLine();

  // Shows the "Migration checklist" panel below the editor with the
  // checklist file at `path`; without one, the file shown last, or else the
  // open project's in its default backup folder.
  void ShowChecklist(const std::string& path = {});
  TChecklistDock& Checklist() const { return *FChecklist; }

  QTreeWidget& ProjectTree() const { return *FProjectTree; }
  QTabWidget& SourceTabs() const { return *FSourceTabs; }
  // The editor that shows a file, or null.
  TCodeEditor* SourceEditor(const std::string& fileName) const;

 private:
  void BuildMenus();
  void BuildBody();
  void RunCommand(const std::function<void()>& command);
  void OpenItem(QTreeWidgetItem* item);
  void CloseTab(int index);
  void SelectInTree(const std::string& fileName);
  void UpdateCommands();

  std::unique_ptr<TQtMainMenu> FMenu;
  TQtMenuItem* FCloseItem = nullptr;
  TQtMenuItem* FGoToLineItem = nullptr;
  TCommands FCommands;
  TModalRunner FModalRunner;
  QTreeWidget* FProjectTree = nullptr;
  QTabWidget* FSourceTabs = nullptr;
  QLabel* FStatus = nullptr;
  TChecklistDock* FChecklist = nullptr;
  std::string FProjectFile;
  // The tabs' editors; the window's members go before its children, so the
  // tab widget never frees them itself.
  std::vector<std::pair<std::string, std::unique_ptr<TCodeEditor>>> FSources;
};

}  // namespace migwizard
