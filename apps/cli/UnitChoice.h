// The units a project run converts, as --units names them or, without it,
// every .pas unit of the open project. A unit is named as the project file
// spells it: by its unit name ("Main"), its file name ("Main.pas") or its
// path below the project's folder ("Forms/Orders.pas", "Forms\Orders.pas"),
// letters in any case. A unit whose file is missing is left out with a
// warning on standard error.
#pragma once

#include <string>
#include <vector>

#include "engine/ReplaceRequest.h"

namespace migwizard::cli {

// The module paths of the chosen units of `project`; a name that matches no
// unit of the project is passed on as it is, so that the run names it.
// `projectFolder` is the project file's folder.
std::vector<std::string> ChosenUnits(const TProjectFiles& project,
                                     const std::vector<std::string>& names,
                                     const std::string& projectFolder);

}  // namespace migwizard::cli
