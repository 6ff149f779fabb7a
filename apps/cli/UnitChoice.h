// The units a project run converts, as --units names them or, without it,
// every .pas unit of the open project. A unit is named as the project file
// spells it: by its unit name ("Main"), its file name ("Main.pas") or its
// path below the project's folder ("Forms/Orders.pas", "Forms\Orders.pas"),
// letters in any case. A unit whose file is missing is left out with a
// warning on standard error.
#pragma once

#include <string>
#include <vector>

namespace migwizard::cli {

// The bare file names of the chosen units, as the replace job takes them; a
// name that matches no unit of the project is passed on as it is, so that
// the job names it. `projectFolder` is the project file's folder.
std::vector<std::string> ChosenUnits(const std::vector<std::string>& names,
                                     const std::string& projectFolder);

}  // namespace migwizard::cli
