// The undo file, and the safe replacement of an original by the replace job
// and the restore (Restore.h).
//
// An undo file ("RExpert.reu", in the backup folder) holds one line per
// changed original: the original's full path, "=", the backup copy's full
// path. Every line ends with CR LF; there is no header, and a run without
// changes writes an empty file. The format is described in docs/undo-file.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rtl/FileSystem.h"
#include "rtl/StringList.h"

namespace migwizard {

// The name of the undo file in a backup folder.
inline constexpr const char* UndoFileName = "RExpert.reu";

// Writes the undo list (entries original=backup) to `path` with
// WriteFileAtomically, so an earlier undo file is either kept whole or
// replaced whole.
void SaveUndoFile(TFileSystem& fileSystem, const std::string& path, const TStringList& undoList);

// Replaces the entries of `lines` with the lines of the undo file (split at
// CR LF, lone CR and lone LF). Throws EInOutError when it cannot be read.
void LoadUndoFile(TFileSystem& fileSystem, const std::string& path, TStringList& lines);

// One line of an undo file: the original's path, and its backup's path
// (empty for a line without "=").
struct TUndoEntry {
  std::string Original;
  std::string Backup;
};

// The entries of undo lines, one per original: the first line of an
// original wins, as the undo file's readers always did.
std::vector<TUndoEntry> UndoEntries(const TStringList& lines);

// The file a path stands for: the path itself, or for a symbolic link the
// file it finally points to (so that a unit that is a link stays a link and
// its target is converted); "" for a link that leads nowhere.
std::string FinalTarget(TFileSystem& fileSystem, const std::string& path);

// Creates or replaces a file of the tool's own (an undo file, a converted
// form) whole or not at all: the bytes go to a new temporary file beside it,
// which is renamed over it. Anything but a regular file at `path` (a link
// planted there) is refused. Throws EInOutError naming the file and reason.
void WriteFileAtomically(TFileSystem& fileSystem, const std::string& path, std::string_view bytes);

// Replaces `target` with a copy of `source` without ever leaving `target`
// half-written: the copy goes to a new temporary file beside the target, which
// is then renamed over it. A target that is a link keeps the link: the file it
// points to is replaced. The target keeps its permission bits. False when the
// copy or the rename failed (the file system's LastError tells why); the
// target is then unchanged.
bool ReplaceFileAtomically(TFileSystem& fileSystem, const std::string& source,
                           const std::string& target);

// Replaces `target` with `source`, which is used up: renamed over the target
// when both lie on one file system (no copy, and atomic), otherwise copied as
// ReplaceFileAtomically does. The target keeps its permission bits. False
// when the target could not be replaced; it is then unchanged.
bool MoveFileOver(TFileSystem& fileSystem, const std::string& source, const std::string& target);

}  // namespace migwizard
