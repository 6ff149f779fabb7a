// TReplaceRequest: everything one replace run needs to know from whoever
// asks for it: the options, and for a project run the project's files and
// the units chosen from them, as full paths. The run reads nothing else
// from the process.
#pragma once

#include <string>
#include <vector>

#include "engine/ReplaceOptions.h"

namespace migwizard {

// The files of an open project.
struct TProjectFiles {
  // The project file's full path; empty without a project.
  std::string ProjectFile;
  // The file of each module entry, in the project's order (entry 0 is the
  // project file itself; an entry may be empty).
  std::vector<std::string> Modules;
};

struct TReplaceRequest {
  TReplaceOptions Options;
  // Project runs: the project, and the units to convert (full paths of its
  // modules; a name that is no module's makes the run fail naming it).
  TProjectFiles Project;
  std::vector<std::string> Units;
};

// The module paths of the units named by their bare file names (any letter
// case), in the order named; a name that no .pas module of the project has
// stays as it is. Where two modules share a file name, the first is taken.
std::vector<std::string> ProjectUnitPaths(const TProjectFiles& project,
                                          const std::vector<std::string>& fileNames);

}  // namespace migwizard
