// TWizardFrontEnd: the host of the Windows front end. It serves the project
// given on the command line (THeadlessIde), offers a main menu without a
// window, in which the wizard library places its item, and shows the wizard
// through the Win32 user interface. Running it loads the library as the
// desktop host does (INITWIZARD0001), opens the project and clicks the
// wizard's item for the user.
//
// It is the project source of replace jobs, the program that opens a job's
// log and the source view a follow-up opens in. The library is unloaded
// before the host goes.
#pragma once

#include <memory>
#include <string>

#include "WinUserInterface.h"
#include "WizardArguments.h"
#include "ide/HeadlessIde.h"
#include "testing/host/HeadlessMenu.h"
#include "wizard/WizardPlugin.h"

namespace migwizard {

class TWizardFrontEnd : public TWizardHost, public IActionServices {
 public:
  TWizardFrontEnd();
  ~TWizardFrontEnd() override;
  TWizardFrontEnd(const TWizardFrontEnd&) = delete;
  TWizardFrontEnd& operator=(const TWizardFrontEnd&) = delete;

  // IIdeServices
  IModuleServices* ModuleServices() override { return &FIde; }
  IActionServices* ActionServices() override { return this; }
  IMainMenu* MainMenu() override { return &FMenu; }
  IUserInterface* UserInterface() override { return &FUser; }

  // IActionServices
  bool ReloadFile(const std::string& fileName) override { return FIde.ReloadFile(fileName); }
  bool OpenProject(const std::string& fileName, bool newProjectGroup) override {
    return FIde.OpenProject(fileName, newProjectGroup);
  }
  // Shows the file at that line in the wizard's own viewer (TSourceWindow);
  // false when the file cannot be read.
  bool ShowSourceLine(const std::string& fileName, int line) override;

  // The whole run: the project given, or the one the user picks (none: the
  // run ends quietly), the library at `libraryPath`, then the wizard. The
  // program's exit status: 0, or 1 when the library or the project cannot
  // be opened (the user is told why).
  int Run(const TWizardArguments& arguments, const std::string& libraryPath);

  // Loads and initialises the wizard library; tells the user when it cannot.
  bool LoadWizard(const std::string& libraryPath);
  // Opens the project; tells the user when it cannot.
  bool OpenProjectFile(const std::string& fileName);
  // Clicks the wizard's menu item; false when the library placed none.
  bool RunWizard();

  THeadlessIde& Ide() { return FIde; }
  TWinUserInterface& User() { return FUser; }

 private:
  THeadlessIde FIde;
  testkit::THeadlessMenu FMenu;
  TWinUserInterface FUser;
  std::unique_ptr<TWizardPlugin> FPlugin;
};

}  // namespace migwizard
