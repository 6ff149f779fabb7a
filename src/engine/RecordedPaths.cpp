#include "engine/RecordedPaths.h"

#include <iterator>
#include <system_error>

#include "rtl/FileSystem.h"

namespace migwizard {

namespace fs = std::filesystem;

namespace {

fs::path AbsoluteFolder(const std::string& path) {
  std::error_code ec;
  fs::path folder = fs::absolute(PathOf(path.empty() ? "." : path), ec);
  folder = ec ? PathOf(path) : folder.lexically_normal();
  if (folder.has_relative_path() && folder.filename().empty())
    folder = folder.parent_path();  // "/a/b/" is the folder "/a/b"
  return folder;
}

// `path` relative to `folder` when it lies below it (or is it), else empty.
fs::path BelowFolder(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_normal().lexically_relative(folder);
  if (relative.empty() || *relative.begin() == "..")
    return {};
  return relative;
}

std::size_t Depth(const fs::path& path) {
  return static_cast<std::size_t>(std::distance(path.begin(), path.end()));
}

}  // namespace

TRecordedPaths::TRecordedPaths(const std::string& undoPath, const TRunRecord& record) {
  FNewFolder = AbsoluteFolder(Utf8Of(PathOf(undoPath).parent_path()));
  FRoot = record.Root;
  if (record.Folder.empty())
    return;
  FOldFolder = AbsoluteFolder(record.Folder);
  std::error_code ec;
  FMoved = FOldFolder != FNewFolder && !fs::equivalent(FOldFolder, FNewFolder, ec);
  if (!FMoved || record.Root.empty())
    return;
  FOldRoot = AbsoluteFolder(record.Root);
  const fs::path rootFromFolder = FOldRoot.lexically_relative(FOldFolder);
  FRoot = Utf8Of(AbsoluteFolder(Utf8Of(FNewFolder / rootFromFolder)));
}

std::string TRecordedPaths::Now(const std::string& recorded) const {
  if (!FMoved)
    return recorded;
  const fs::path path = PathOf(recorded);
  const fs::path inFolder = BelowFolder(path, FOldFolder);
  const fs::path inRoot = FOldRoot.empty() ? fs::path() : BelowFolder(path, FOldRoot);
  // The deeper of the two folders a path lies in is the one it moved with.
  const bool byFolder =
      !inFolder.empty() && (inRoot.empty() || Depth(FOldFolder) >= Depth(FOldRoot));
  if (byFolder)
    return Utf8Of((FNewFolder / inFolder).lexically_normal());
  if (!inRoot.empty())
    return Utf8Of((PathOf(FRoot) / inRoot).lexically_normal());
  return recorded;
}

}  // namespace migwizard
