// TIDEUtils: the host operations the conversion and the wizard need, on the
// host a wizard was given (its IDE services; none in a host-less caller).
// Every operation answers sensibly when no host, project group or project
// is there. A small value: copy it where the host is needed.
#pragma once

#include <string>

#include "ide/IdeInterfaces.h"

namespace migwizard {

class TIDEUtils {
 public:
  // `services` (borrowed, may be null) must outlive every copy.
  explicit TIDEUtils(IIdeServices* services = nullptr) : FServices(services) {}

  IIdeServices* Services() const { return FServices; }
  IModuleServices* GetModuleServices() const;
  IActionServices* GetActionServices() const;
  // The host's main menu; null without a host or one without it.
  IMainMenu* GetMainMenu() const;
  // The host's user interface; null without a host or one without it.
  IUserInterface* GetUserInterface() const;
  // The open project group; null without a host or a group.
  IProjectGroup* GetProjectGroup() const;
  // The group's active project; null without a group.
  IProject* GetCurrentProject() const;
  // The current project's file name; empty without a project.
  std::string GetCurrentProjectFileName() const;
  // The current project's module count; 0 without a project.
  int GetProjectModuleCount() const;
  // The file name of a module entry of the current project; may be empty.
  std::string GetProjectModuleFileName(int index) const;
  // Saves the current project (forced); false without a project.
  bool SaveCurrentProject() const;
  // Closes the project group; true without a group.
  bool CloseProjectGroup() const;
  bool ReloadFile(const std::string& fileName) const;
  // Opens a project as a new project group.
  bool OpenProject(const std::string& fileName) const;
  // Shows a file at a line in the host's source view; false without one.
  bool ShowSourceLine(const std::string& fileName, int line) const;

 private:
  IIdeServices* FServices;
};

}  // namespace migwizard
