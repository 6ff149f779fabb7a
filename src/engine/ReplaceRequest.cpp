#include "engine/ReplaceRequest.h"

#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

std::vector<std::string> ProjectUnitPaths(const TProjectFiles& project,
                                          const std::vector<std::string>& fileNames) {
  std::vector<std::string> paths = fileNames;
  std::vector<bool> found(paths.size(), false);
  for (const std::string& module : project.Modules) {
    if (!EndsText(module, ".PAS"))
      continue;
    const std::string name = ExtractFileName(module);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (!found[i] && SameText(paths[i], name)) {
        paths[i] = module;
        found[i] = true;
        break;
      }
    }
  }
  return paths;
}

}  // namespace migwizard
