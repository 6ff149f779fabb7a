// The undo file of a run. An original is replaced safely, by the replace job
// and the restore (Restore.h), with the writers of rtl/AtomicFile.h.
//
// An undo file ("RExpert.reu", in the backup folder) holds one line per
// changed original: the original's full path, "=", the backup copy's full
// path. Every line ends with CR LF; there is no header, and a run without
// changes writes an empty file. The format is described in docs/undo-file.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rtl/AtomicFile.h"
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

}  // namespace migwizard
