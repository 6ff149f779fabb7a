// TIdeProjectSource: the project source of replace jobs served by the host's
// open project (through TIDEUtils). A host binds it (THostBinding), so that
// the engine, which cannot reach the host itself, learns the project's file
// name and modules.
#pragma once

#include <string>

#include "engine/ProjectSource.h"

namespace migwizard {

class TIdeProjectSource : public TProjectSource {
 public:
  std::string ProjectFileName() override;
  int ModuleCount() override;
  std::string ModuleFileName(int index) override;
};

// The process's one TIdeProjectSource.
TProjectSource& IdeProjectSource();

}  // namespace migwizard
