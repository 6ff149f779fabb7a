// The files of the project open in the host, as a replace request takes them.
#pragma once

#include "engine/ReplaceRequest.h"

namespace migwizard {

// The current project's file and module files (empty without a project).
TProjectFiles CurrentProjectFiles();

}  // namespace migwizard
