#include "ide/IDEUtils.h"

namespace migwizard {

IModuleServices* TIDEUtils::GetModuleServices() const {
  return FServices ? FServices->ModuleServices() : nullptr;
}

IActionServices* TIDEUtils::GetActionServices() const {
  return FServices ? FServices->ActionServices() : nullptr;
}

IMainMenu* TIDEUtils::GetMainMenu() const {
  return FServices ? FServices->MainMenu() : nullptr;
}

IUserInterface* TIDEUtils::GetUserInterface() const {
  return FServices ? FServices->UserInterface() : nullptr;
}

IProjectGroup* TIDEUtils::GetProjectGroup() const {
  IModuleServices* modules = GetModuleServices();
  return modules ? modules->ProjectGroup() : nullptr;
}

IProject* TIDEUtils::GetCurrentProject() const {
  IProjectGroup* group = GetProjectGroup();
  return group ? group->ActiveProject() : nullptr;
}

std::string TIDEUtils::GetCurrentProjectFileName() const {
  IProject* project = GetCurrentProject();
  return project ? project->FileName() : std::string();
}

int TIDEUtils::GetProjectModuleCount() const {
  IProject* project = GetCurrentProject();
  return project ? project->GetModuleCount() : 0;
}

std::string TIDEUtils::GetProjectModuleFileName(int index) const {
  IProject* project = GetCurrentProject();
  if (!project || index < 0 || index >= project->GetModuleCount())
    return std::string();
  return project->GetModuleFileName(index);
}

bool TIDEUtils::SaveCurrentProject() const {
  IProject* project = GetCurrentProject();
  return project ? project->Save(true) : false;
}

bool TIDEUtils::CloseProjectGroup() const {
  IProjectGroup* group = GetProjectGroup();
  return group ? group->Close() : true;
}

bool TIDEUtils::ReloadFile(const std::string& fileName) const {
  IActionServices* actions = GetActionServices();
  return actions ? actions->ReloadFile(fileName) : false;
}

bool TIDEUtils::OpenProject(const std::string& fileName) const {
  IActionServices* actions = GetActionServices();
  return actions ? actions->OpenProject(fileName, true) : false;
}

bool TIDEUtils::ShowSourceLine(const std::string& fileName, int line) const {
  IActionServices* actions = GetActionServices();
  return actions ? actions->ShowSourceLine(fileName, line) : false;
}

}  // namespace migwizard
