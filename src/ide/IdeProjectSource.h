// TIdeProjectSource: the project source of replace jobs served by the host's
// open project (through TIDEUtils). A host registers it at start-up with
// UseIdeProjectSource, so that the engine, which cannot reach the host
// itself, learns the project's file name and modules.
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

// Registers the process's one TIdeProjectSource as the project source.
void UseIdeProjectSource();

}  // namespace migwizard
