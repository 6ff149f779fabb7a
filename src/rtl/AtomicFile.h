// Writing a file whole or not at all: the bytes (or a copy) go to a new
// temporary file beside the target (TempFiles.h names it), which is then
// renamed over the target with the target's permission bits. The target is
// never left half-written: it is either unchanged or replaced whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rtl/FileSystem.h"

namespace migwizard {

// The file a path stands for: the path itself, or for a symbolic link the
// file it finally points to (so that a unit that is a link stays a link and
// its target is converted); "" for a link that leads nowhere.
std::string FinalTarget(TFileSystem& fileSystem, const std::string& path);

// Creates or replaces a file of the tool's own (an undo file, a converted
// form, the settings) with `bytes`. Anything but a regular file at `path` (a
// link planted there) is refused. Throws EInOutError naming the file and reason.
void WriteFileAtomically(TFileSystem& fileSystem, const std::string& path, std::string_view bytes);

// As WriteFileAtomically, for a file of the tool's own that the user may
// keep elsewhere behind a symbolic link (a settings file under a dotfile
// manager): a link at `path` that finally leads to a regular file is written
// through, the temporary file made beside that file and renamed over it, and
// the link stays. A link that leads nowhere or to anything but a regular file
// is refused. Throws EInOutError naming `path` and the reason.
void WriteFileThroughLinks(TFileSystem& fileSystem, const std::string& path,
                           std::string_view bytes);

// A last look at the target just before a new version is renamed over it:
// it throws (an EInOutError naming the file and why) to keep the target as it
// is, for instance when someone saved it meanwhile.
using TLastLook = std::function<void()>;

// Replaces `target` with a copy of `source`. A target that is a link keeps
// the link: the file it points to is replaced. False when the copy or the
// rename failed (the file system's LastError tells why); the target is then
// unchanged. `lastLook`, when given, runs after the copy and before the
// rename; what it throws leaves the target unchanged and comes through.
bool ReplaceFileAtomically(TFileSystem& fileSystem, const std::string& source,
                           const std::string& target, const TLastLook& lastLook = nullptr);

// As ReplaceFileAtomically with the bytes of the new version in hand, for a
// target just found to be a regular file (no link) with the permission bits
// `permissions`: it is not looked at again before the new version is
// written; `lastLook` should.
bool ReplaceRegularFileWith(TFileSystem& fileSystem, std::string_view bytes,
                            const std::string& target, TFilePermissions permissions,
                            const TLastLook& lastLook);

// Replaces `target` with `source`, which is used up: renamed over the target
// when both lie on one file system (no copy, and atomic), otherwise copied as
// ReplaceFileAtomically does. The target keeps its permission bits. False
// when the target could not be replaced; it is then unchanged.
// `lastLook` runs as in ReplaceFileAtomically, just before the rename.
bool MoveFileOver(TFileSystem& fileSystem, const std::string& source, const std::string& target,
                  const TLastLook& lastLook = nullptr);

}  // namespace migwizard
