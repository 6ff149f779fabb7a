#include "rtl/FileKind.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace migwizard {

namespace fs = std::filesystem;

TFileKind FileKindOf(const std::string& path, bool followLinks) {
  if (path.empty())
    return TFileKind::fkNone;
  std::error_code ec;
  // PathOf: on Windows a narrow path is read in the ANSI code page, and a
  // folder named "Données" in UTF-8 would not be found.
  const fs::path file = PathOf(path);
  const fs::file_status status = followLinks ? fs::status(file, ec) : fs::symlink_status(file, ec);
  if (ec || !fs::exists(status))
    return TFileKind::fkNone;
  if (fs::is_symlink(status))
    return TFileKind::fkLink;
  if (fs::is_regular_file(status))
    return TFileKind::fkRegular;
  if (fs::is_directory(status))
    return TFileKind::fkFolder;
  return TFileKind::fkOther;
}

namespace {

// The absolute form of `path` with links, "." and ".." resolved as far as
// the path exists; empty when that fails.
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(PathOf(path), ec);
  if (ec)
    return {};
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  return ec ? fs::path() : resolved;
}

// True when `resolvedPath` lies below `resolvedFolder`, both resolved.
bool LiesBelow(const fs::path& resolvedPath, const fs::path& resolvedFolder) {
  if (resolvedPath.empty() || resolvedFolder.empty())
    return false;
  auto part = resolvedPath.begin();
  for (const fs::path& folderPart : resolvedFolder) {
    if (folderPart.empty())
      continue;  // the empty last part of a folder ending in "/"
    if (part == resolvedPath.end() || *part != folderPart)
      return false;
    ++part;
  }
  return part != resolvedPath.end();
}

}  // namespace

bool LiesInsideFolder(const std::string& path, const std::string& folder) {
  return LiesBelow(Resolved(path), Resolved(folder));
}

TFolderContainment::TFolderContainment(const std::string& folder) : FFolder(Resolved(folder)) {}

bool TFolderContainment::Contains(const std::string& path) {
  return Contains(path, FileKindOf(path, false));
}

bool TFolderContainment::Contains(const std::string& path, TFileKind kind) {
  const fs::path file = PathOf(path);
  const fs::path name = file.filename();
  // A last part that is a link, "." or ".." moves the path elsewhere: such
  // a path is resolved whole, as LiesInsideFolder does.
  if (name.empty() || name == "." || name == ".." || kind == TFileKind::fkLink ||
      !file.has_parent_path())
    return LiesBelow(Resolved(path), FFolder);
  const fs::path& parent = ResolvedParent(Utf8Of(file.parent_path()));
  return LiesBelow(parent.empty() ? parent : parent / name, FFolder);
}

bool TFolderContainment::HoldsFolder(const std::string& folder) {
  const fs::path& resolved = ResolvedParent(folder);
  return (!resolved.empty() && resolved == FFolder) || LiesBelow(resolved, FFolder);
}

// A folder below one resolved already is that one's resolution and its own
// name, unless it is a link itself: one look at the folder rather than one
// at every folder above it.
const fs::path& TFolderContainment::ResolvedParent(const std::string& parent) {
  const auto found = FParents.find(parent);
  if (found != FParents.end())
    return found->second;
  const fs::path folder = PathOf(parent);
  const fs::path name = folder.filename();
  const fs::path above = folder.parent_path();
  fs::path resolved;
  if (folder.is_absolute() && !name.empty() && name != "." && name != ".." && above != folder &&
      FileKindOf(parent, false) != TFileKind::fkLink) {
    const fs::path& resolvedAbove = ResolvedParent(Utf8Of(above));
    resolved = resolvedAbove.empty() ? resolvedAbove : resolvedAbove / name;
  } else {
    resolved = Resolved(parent);
  }
  return FParents.emplace(parent, std::move(resolved)).first->second;
}

}  // namespace migwizard
