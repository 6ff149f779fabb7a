// TIDEUtils: the host operations the conversion and the wizard need, as
// class-level calls on the process's host (IdeServices). Every operation
// answers sensibly when no host, project group or project is there.
#pragma once

#include <string>

#include "ide/IdeInterfaces.h"

namespace migwizard {

class TIDEUtils {
 public:
  static IModuleServices* GetModuleServices();
  static IActionServices* GetActionServices();
  // The host's user interface; null without a host or one without it.
  static IUserInterface* GetUserInterface();
  // The open project group; null without a host or a group.
  static IProjectGroup* GetProjectGroup();
  // The group's active project; null without a group.
  static IProject* GetCurrentProject();
  // The current project's file name; empty without a project.
  static std::string GetCurrentProjectFileName();
  // The current project's module count; 0 without a project.
  static int GetProjectModuleCount();
  // The file name of a module entry of the current project; may be empty.
  static std::string GetProjectModuleFileName(int index);
  // Saves the current project (forced); false without a project.
  static bool SaveCurrentProject();
  // Closes the project group; true without a group.
  static bool CloseProjectGroup();
  static bool ReloadFile(const std::string& fileName);
  // Opens a project as a new project group.
  static bool OpenProject(const std::string& fileName);
  // Shows a file at a line in the host's source view; false without one.
  static bool ShowSourceLine(const std::string& fileName, int line);
};

}  // namespace migwizard
