// THeadlessHost: a whole host without a window, for driving the plug-in in
// tests. It serves the open project and its modules from THeadlessIde,
// journals the file actions (reload, open), offers a THeadlessMenu as the
// main menu and a TScriptedUserInterface as the user, and receives the
// wizards a library registers.
//
// It is the project source of replace jobs and the program that opens the
// job's log, for the library it hands itself to.
#pragma once

#include <string>
#include <vector>

#include "ide/HeadlessIde.h"
#include "testing/host/HeadlessMenu.h"
#include "testing/host/ScriptedUserInterface.h"
#include "wizard/WizardPlugin.h"

namespace migwizard::testkit {

class THeadlessHost : public TWizardHost, public IActionServices {
 public:
  THeadlessHost();
  ~THeadlessHost() override;
  THeadlessHost(const THeadlessHost&) = delete;
  THeadlessHost& operator=(const THeadlessHost&) = delete;

  // IIdeServices
  IModuleServices* ModuleServices() override { return &FIde; }
  IActionServices* ActionServices() override { return this; }
  IMainMenu* MainMenu() override { return &FMenu; }
  IUserInterface* UserInterface() override { return &FUser; }

  // IActionServices: journalled as "reload <file>" and "open project <file>".
  bool ReloadFile(const std::string& fileName) override;
  bool OpenProject(const std::string& fileName, bool newProjectGroup) override;

  THeadlessIde& Ide() { return FIde; }
  THeadlessMenu& Menu() { return FMenu; }
  TScriptedUserInterface& User() { return FUser; }
  std::vector<std::string> Journal() const { return FUser.Journal(); }

  // Clicks the menu item reached by `captions` ("&" marks ignored), as the
  // host's menu does: an exception that escapes the click is reported
  // through the user interface's exception handler. False when there is no
  // such item or the click ran nothing.
  bool ClickMenu(const std::vector<std::string>& captions);

 private:
  THeadlessIde FIde;
  THeadlessMenu FMenu;
  TScriptedUserInterface FUser;
};

}  // namespace migwizard::testkit
