#include "ide/IDEUtils.h"

namespace migwizard {

namespace {
IIdeServices* GIdeServices = nullptr;
}  // namespace

IIdeServices* IdeServices() {
  return GIdeServices;
}
void SetIdeServices(IIdeServices* services) {
  GIdeServices = services;
}

IModuleServices* TIDEUtils::GetModuleServices() {
  return GIdeServices ? GIdeServices->ModuleServices() : nullptr;
}

IActionServices* TIDEUtils::GetActionServices() {
  return GIdeServices ? GIdeServices->ActionServices() : nullptr;
}

IUserInterface* TIDEUtils::GetUserInterface() {
  return GIdeServices ? GIdeServices->UserInterface() : nullptr;
}

IProjectGroup* TIDEUtils::GetProjectGroup() {
  IModuleServices* modules = GetModuleServices();
  return modules ? modules->ProjectGroup() : nullptr;
}

IProject* TIDEUtils::GetCurrentProject() {
  IProjectGroup* group = GetProjectGroup();
  return group ? group->ActiveProject() : nullptr;
}

std::string TIDEUtils::GetCurrentProjectFileName() {
  IProject* project = GetCurrentProject();
  return project ? project->FileName() : std::string();
}

int TIDEUtils::GetProjectModuleCount() {
  IProject* project = GetCurrentProject();
  return project ? project->GetModuleCount() : 0;
}

std::string TIDEUtils::GetProjectModuleFileName(int index) {
  IProject* project = GetCurrentProject();
  if (!project || index < 0 || index >= project->GetModuleCount())
    return std::string();
  return project->GetModuleFileName(index);
}

bool TIDEUtils::SaveCurrentProject() {
  IProject* project = GetCurrentProject();
  return project ? project->Save(true) : false;
}

bool TIDEUtils::CloseProjectGroup() {
  IProjectGroup* group = GetProjectGroup();
  return group ? group->Close() : true;
}

bool TIDEUtils::ReloadFile(const std::string& fileName) {
  IActionServices* actions = GetActionServices();
  return actions ? actions->ReloadFile(fileName) : false;
}

bool TIDEUtils::OpenProject(const std::string& fileName) {
  IActionServices* actions = GetActionServices();
  return actions ? actions->OpenProject(fileName, true) : false;
}

bool TIDEUtils::ShowSourceLine(const std::string& fileName, int line) {
  IActionServices* actions = GetActionServices();
  return actions ? actions->ShowSourceLine(fileName, line) : false;
}

}  // namespace migwizard
