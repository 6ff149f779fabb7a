// What an earlier run left in a backup folder, and making way for a new run.
//
// A backup folder that holds an undo file belongs to an earlier run. When a
// restore marked that run restored in its record, or every original the undo
// file names holds again exactly what its backup holds, the run may make way
// for the new one. Otherwise the backups may be the only copies of the
// user's originals, and a new run must not touch them.
//
// Making way deletes only what provably is the earlier run's own: the backups
// its record names, that lie inside the backup folder, that are regular files
// with backup names and that still hold the bytes the record gives. An undo
// file that names anything else (a foreign or older undo file, a line naming
// a user's file as its own backup) stops the new run before it deletes
// anything.
#pragma once

#include <string>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"

namespace migwizard {

enum class TEarlierRun {
  erNone,      // no undo file in the folder
  erRestored,  // restored (marked so, or every original equals its backup)
  erPending,   // some original differs from its backup, or a backup is missing
};

// An earlier run whose undo file cannot be cleared safely.
class EEarlierRunError : public Exception {
 public:
  using Exception::Exception;
};

// Throws EInOutError naming the record when it is not a readable file.
TEarlierRun InspectEarlierRun(TFileSystem& fs, const std::string& undoPath);

// The backups a restored run's undo file names that making way deletes.
// Throws EEarlierRunError naming the undo file and the first backup that is
// not provably the run's own; nothing is deleted then.
std::vector<std::string> BackupsToClear(TFileSystem& fs, const std::string& undoPath);

// Deletes the undo file, the record beside it and the given backups (from
// BackupsToClear).
void ClearRestoredRun(TFileSystem& fs, const std::string& undoPath,
                      const std::vector<std::string>& backups);

}  // namespace migwizard
