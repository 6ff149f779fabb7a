// What an earlier run left in a backup folder, and making way for a new run.
//
// A backup folder that holds an undo file belongs to an earlier run. If every
// original that undo file names holds again exactly what its backup holds,
// that run was restored (or changed nothing), and its undo file and backups
// may make way for the new run. Otherwise the backups may be the only copies
// of the user's originals, and a new run must not touch them.
#pragma once

#include <string>

#include "rtl/FileSystem.h"

namespace migwizard {

enum class TEarlierRun {
  erNone,      // no undo file in the folder
  erRestored,  // every original equals its backup
  erPending,   // some original differs from its backup, or a backup is missing
};

TEarlierRun InspectEarlierRun(TFileSystem& fs, const std::string& undoPath);

// Deletes a restored run's undo file, the record beside it and the backups
// it names that lie in the undo file's folder tree and are regular files.
void ClearRestoredRun(TFileSystem& fs, const std::string& undoPath);

}  // namespace migwizard
