// What a path names on disk (a regular file, a folder, a symbolic link or
// something else such as a FIFO), and where it leads once "..", "." and
// links are resolved. Used to refuse what must never be read or written: a
// FIFO opened for reading blocks forever, and a link leads out of the tree.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "rtl/FileSystem.h"

namespace migwizard {

// The kind of `path` (TFileKind, FileSystem.h); with `followLinks` a link
// reports what it points to.
TFileKind FileKindOf(const std::string& path, bool followLinks);

// True when `path`, with every link and ".." resolved, lies inside `folder`
// (resolved the same way) and is not the folder itself.
bool LiesInsideFolder(const std::string& path, const std::string& folder);

// LiesInsideFolder for many paths against one folder: the folder is resolved
// once and each parent folder once, so a restore of thousands of files does
// not resolve every component of every path again (one readlink each).
class TFolderContainment {
 public:
  explicit TFolderContainment(const std::string& folder);

  // As LiesInsideFolder(path, folder).
  bool Contains(const std::string& path);
  // As Contains, for a path whose kind (a final link not followed) was just
  // looked at: it is not looked at again.
  bool Contains(const std::string& path, TFileKind kind);
  // True when `folder`, resolved, is the folder or lies inside it.
  bool HoldsFolder(const std::string& folder);

 private:
  const std::filesystem::path& ResolvedParent(const std::string& parent);

  std::filesystem::path FFolder;
  std::unordered_map<std::string, std::filesystem::path> FParents;
};

}  // namespace migwizard
