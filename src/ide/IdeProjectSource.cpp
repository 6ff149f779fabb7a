#include "ide/IdeProjectSource.h"

#include "ide/IDEUtils.h"

namespace migwizard {

std::string TIdeProjectSource::ProjectFileName() {
  return TIDEUtils::GetCurrentProjectFileName();
}

int TIdeProjectSource::ModuleCount() {
  return TIDEUtils::GetProjectModuleCount();
}

std::string TIdeProjectSource::ModuleFileName(int index) {
  return TIDEUtils::GetProjectModuleFileName(index);
}

TProjectSource& IdeProjectSource() {
  static TIdeProjectSource source;
  return source;
}

}  // namespace migwizard
