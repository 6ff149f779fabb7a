#include "UnitChoice.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "ide/IDEUtils.h"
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

std::vector<std::string> ProjectUnits() {
  std::vector<std::string> units;
  for (int i = 0; i < TIDEUtils::GetProjectModuleCount(); ++i) {
    std::string name = TIDEUtils::GetProjectModuleFileName(i);
    if (EndsText(name, ".PAS"))
      units.push_back(std::move(name));
  }
  return units;
}

std::optional<std::string> FindModule(const std::string& name, const std::string& projectFolder) {
  for (const std::string& module : ProjectUnits()) {
    if (NamesModule(name, module, projectFolder))
      return module;
  }
  return std::nullopt;
}

// The module's bare file name, or nothing (and a warning) when its file is missing.
std::optional<std::string> ExistingUnit(const std::string& module) {
  if (IsAbsolutePath(module) && DefaultFileSystem().FileExists(module))
    return ExtractFileName(module);
  std::cerr << "warning: unit \"" << module << "\" of the project was not found; left out\n";
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ChosenUnits(const std::vector<std::string>& names,
                                     const std::string& projectFolder) {
  std::vector<std::string> units;
  if (names.empty()) {
    for (const std::string& module : ProjectUnits()) {
      if (auto unit = ExistingUnit(module))
        units.push_back(*unit);
    }
    return units;
  }
  for (const std::string& name : names) {
    const std::optional<std::string> module = FindModule(name, projectFolder);
    if (!module)
      units.push_back(name);
    else if (auto unit = ExistingUnit(*module))
      units.push_back(*unit);
  }
  return units;
}

}  // namespace migwizard::cli
