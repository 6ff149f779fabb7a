// TGuiHost: the host services of the window host, what a wizard library
// is handed when it is loaded. The project model is THeadlessIde; the host
// forwards to it and keeps the window in step: opening or closing a project
// fills or empties the project tree and the source tabs, reloading a unit
// shows its new text and its forms' in their tabs, and showing a unit's
// editor brings its tab to the front; a file shown at a line opens in its tab
// with the cursor on that line. The main menu is the window's, the
// user interface is Qt's, and the window's own dialogs run through it.
//
// It is the project source of replace jobs and the program that opens the
// job's log. A wizard library must be
// unloaded before the host goes, since the library takes its menu items out
// of the host's menu when it unloads.
#pragma once

#include <string>
#include <vector>

#include "HostModules.h"
#include "MainWindow.h"
#include "QtUserInterface.h"
#include "ide/HeadlessIde.h"
#include "wizard/WizardPlugin.h"

namespace migwizard {

class TGuiHost : public TWizardHost,
                 public IModuleServices,
                 public IActionServices,
                 private THostModuleEvents {
 public:
  explicit TGuiHost(TMainWindow& window);
  ~TGuiHost() override;
  TGuiHost(const TGuiHost&) = delete;
  TGuiHost& operator=(const TGuiHost&) = delete;

  // IIdeServices
  IModuleServices* ModuleServices() override { return this; }
  IActionServices* ActionServices() override { return this; }
  IMainMenu* MainMenu() override { return &FWindow.Menu(); }
  IUserInterface* UserInterface() override { return &FUser; }

  // IModuleServices: the model's modules, seen through the host's views.
  int ModuleCount() const override { return FIde.ModuleCount(); }
  IModule* Module(int index) override { return FModules.Wrap(FIde.Module(index)); }
  IProjectGroup* ProjectGroup() override { return FModules.WrapGroup(FIde.ProjectGroup()); }

  // IActionServices
  bool ReloadFile(const std::string& fileName) override;
  bool OpenProject(const std::string& fileName, bool newProjectGroup) override;
  // Opens the file's tab (made on first use) and puts its cursor on the line.
  bool ShowSourceLine(const std::string& fileName, int line) override;

  // Closes the open project group, if any.
  void CloseProject();
  // File > Open Project...: asks for a project file and opens it.
  void ChooseProject();
  // Opens a project as a new project group, telling the user when it cannot
  // be opened; true when opened.
  bool OpenProjectFile(const std::string& fileName);
  // Help > About...
  void ShowAbout();

  THeadlessIde& Ide() { return FIde; }
  TMainWindow& Window() const { return FWindow; }
  TQtUserInterface& User() { return FUser; }

 private:
  void EditorShown(const std::string& fileName) override;
  bool CloseProjectGroup() override;
  void ShowOpenProject();

  TMainWindow& FWindow;
  THeadlessIde FIde;
  THostModules FModules;
  TQtUserInterface FUser;
};

}  // namespace migwizard
