// What a path names on disk (a regular file, a folder, a symbolic link or
// something else such as a FIFO), and where it leads once "..", "." and
// links are resolved. Used to refuse what must never be read or written: a
// FIFO opened for reading blocks forever, and a link leads out of the tree.
#pragma once

#include <string>

#include "rtl/FileSystem.h"

namespace migwizard {

// The kind of `path` (TFileKind, FileSystem.h); with `followLinks` a link
// reports what it points to.
TFileKind FileKindOf(const std::string& path, bool followLinks);

// True when `path`, with every link and ".." resolved, lies inside `folder`
// (resolved the same way) and is not the folder itself.
bool LiesInsideFolder(const std::string& path, const std::string& folder);

}  // namespace migwizard
