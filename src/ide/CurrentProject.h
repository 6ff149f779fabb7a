// The files of a project, as a replace request takes them.
#pragma once

#include "engine/ReplaceRequest.h"
#include "ide/IdeInterfaces.h"

namespace migwizard {

// The project's file and module files (empty without a project).
TProjectFiles ProjectFilesOf(IProject* project);

}  // namespace migwizard
