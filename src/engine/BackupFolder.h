// TBackupFolder: the folder a replace run keeps its backups and undo file
// in, before anything is converted: its lock, the earlier run whose undo
// file it may hold, and its making. A run without backups has none, and a
// dry run only looks at it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/LogWriter.h"
#include "engine/ReplaceOptions.h"
#include "rtl/FileSystem.h"

namespace migwizard {

class TBackupFolder {
 public:
  // The folder is the options' BackupDir; `baseFolder` is the folder the run
  // works on. The options, the file system, the log and `warnings` (where a
  // dry run's note of an earlier run goes) are borrowed for the object's life.
  TBackupFolder(const TReplaceOptions& options, std::string baseFolder, TFileSystem& fileSystem,
                TLogWriter& log, std::vector<std::string>& warnings);

  // Locks the backup folder when the run keeps backups and it exists.
  void LockIfExists();
  // An undo file in the backup folder belongs to an earlier run: the new run
  // goes on only when that run's originals were restored (EReplaceError).
  void CheckEarlierRun();
  // Creates the backup folder when backups are on; EFCreateError otherwise.
  void Create();
  // Deletes the restored earlier run's undo file and backups.
  void MakeWayForEarlierRun();

 private:
  void Lock();
  void WarnOfEarlierRun(const std::string& undoPath);
  void CheckNoChecklist();
  void Narrow();

  const TReplaceOptions& FOptions;
  const std::string FBaseFolder;
  TFileSystem& FFileSystem;
  TLogWriter& FLog;
  std::vector<std::string>& FWarnings;
  std::unique_ptr<TFolderLock> FLock;
  bool FClearEarlierRun = false;
  // The restored earlier run's backups that making way deletes.
  std::vector<std::string> FEarlierBackups;
};

}  // namespace migwizard
