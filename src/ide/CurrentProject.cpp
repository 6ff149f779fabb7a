#include "ide/CurrentProject.h"

#include "ide/IDEUtils.h"

namespace migwizard {

TProjectFiles CurrentProjectFiles() {
  TProjectFiles files;
  files.ProjectFile = TIDEUtils::GetCurrentProjectFileName();
  const int count = TIDEUtils::GetProjectModuleCount();
  for (int i = 0; i < count; ++i)
    files.Modules.push_back(TIDEUtils::GetProjectModuleFileName(i));
  return files;
}

}  // namespace migwizard
