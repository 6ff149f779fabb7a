#include "UnitChoice.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard::cli {

namespace {

// A path with native separators and no "." or ".." steps, for comparing.
std::string Normal(const std::filesystem::path& path) {
  return Utf8Of(path.lexically_normal());
}

// True when `name` names the module: its unit name, its file name, or its
// path below the project's folder. A module whose file was not found is
// known by the path the project file wrote.
bool NamesModule(const std::string& name, const std::string& module,
                 const std::string& projectFolder) {
  const std::filesystem::path written = PathOf(NativePath(name));
  const std::filesystem::path file = PathOf(NativePath(module));
  if (SameText(Utf8Of(file.filename()), name) || SameText(Utf8Of(file.stem()), name))
    return true;
  const std::filesystem::path full = file.is_absolute() ? file : PathOf(projectFolder) / file;
  return SameText(Normal(PathOf(projectFolder) / written), Normal(full));
}

std::vector<std::string> ProjectUnits(const TProjectFiles& project) {
  std::vector<std::string> units;
  for (const std::string& name : project.Modules) {
    if (EndsText(name, ".PAS"))
      units.push_back(name);
  }
  return units;
}

std::optional<std::string> FindModule(const TProjectFiles& project, const std::string& name,
                                      const std::string& projectFolder) {
  for (const std::string& module : ProjectUnits(project)) {
    if (NamesModule(name, module, projectFolder))
      return module;
  }
  return std::nullopt;
}

// The module's path, or nothing (and a warning) when its file is missing.
std::optional<std::string> ExistingUnit(const std::string& module) {
  if (IsAbsolutePath(module) && DefaultFileSystem().FileExists(module))
    return module;
  std::cerr << "warning: unit \"" << module << "\" of the project was not found; left out\n";
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ChosenUnits(const TProjectFiles& project,
                                     const std::vector<std::string>& names,
                                     const std::string& projectFolder) {
  std::vector<std::string> units;
  if (names.empty()) {
    for (const std::string& module : ProjectUnits(project)) {
      if (auto unit = ExistingUnit(module))
        units.push_back(*unit);
    }
    return units;
  }
  for (const std::string& name : names) {
    const std::optional<std::string> module = FindModule(project, name, projectFolder);
    if (!module)
      units.push_back(name);
    else if (auto unit = ExistingUnit(*module))
      units.push_back(*unit);
  }
  return units;
}

}  // namespace migwizard::cli
