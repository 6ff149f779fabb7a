// TMainWindow: the host's IDE-like main window. Its menu bar (File, Help and
// whatever a wizard library adds in between) is a TQtMainMenu; below it the
// open project's modules are listed at the left and their sources are shown
// read-only in tabs at the right.
//
// The window only shows: the host tells it what the project holds, which
// source changed on disk and which one to bring to the front, and it hands
// the File menu's commands to the host.
#pragma once

#include <QMainWindow>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QtMainMenu.h"

class QLabel;
class QListWidget;
class QTabWidget;

namespace migwizard {

class TMainWindow : public QMainWindow {
 public:
  // What the host does for the window's own menu items.
  struct TCommands {
    std::function<void()> OpenProject;
    std::function<void()> CloseProject;
    std::function<void()> About;
  };

  TMainWindow();
  ~TMainWindow() override;

  TQtMainMenu& Menu() const { return *FMenu; }
  void SetCommands(TCommands commands) { FCommands = std::move(commands); }

  // Shows a project's modules (entry 0 is the project file) in the list and
  // each existing one's source in a tab; no project when `modules` is empty.
  void ShowProject(const std::vector<std::string>& modules);
  // Reads a shown source again from disk; false when it has no tab.
  bool ReloadSource(const std::string& fileName);
  // Brings a source's tab to the front; false when it has no tab.
  bool ShowSource(const std::string& fileName);

  QListWidget& ModuleList() const { return *FModuleList; }
  QTabWidget& SourceTabs() const { return *FSourceTabs; }
  // The editor that shows a file, or null.
  QPlainTextEdit* SourceEditor(const std::string& fileName) const;

 private:
  void BuildMenus();
  void BuildBody();
  void AddSourceTab(const std::string& fileName);
  void RunCommand(const std::function<void()>& command);

  std::unique_ptr<TQtMainMenu> FMenu;
  TQtMenuItem* FCloseItem = nullptr;
  TCommands FCommands;
  QListWidget* FModuleList = nullptr;
  QTabWidget* FSourceTabs = nullptr;
  QLabel* FStatus = nullptr;
  // The tabs' editors; the window's members go before its children, so the
  // tab widget never frees them itself.
  std::vector<std::pair<std::string, std::unique_ptr<QPlainTextEdit>>> FSources;
};

}  // namespace migwizard
