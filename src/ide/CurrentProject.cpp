#include "ide/CurrentProject.h"

namespace migwizard {

TProjectFiles ProjectFilesOf(IProject* project) {
  TProjectFiles files;
  if (project == nullptr)
    return files;
  files.ProjectFile = project->FileName();
  for (int i = 0; i < project->GetModuleCount(); ++i)
    files.Modules.push_back(project->GetModuleFileName(i));
  return files;
}

}  // namespace migwizard
