// TCopyBack: a replace run's last stage, after every file was converted:
// the checks that must pass before an original is touched, the backups, the
// undo file, and the copy back, which replaces each changed original with
// its converted version atomically. Each changed original is first copied
// into the backup folder, and the undo file listing the copies is written
// before the first original is replaced, so that a run interrupted part-way
// can always be undone. A copy back that fails, or that the observer asks
// to stop, puts the originals already replaced back from their backups, so a
// tree is never left half converted. It runs on the calling thread alone.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ChangedFiles.h"
#include "engine/LogWriter.h"
#include "engine/ProgressObserver.h"
#include "engine/RunResult.h"
#include "engine/StaleTempSweep.h"
#include "engine/WrittenFiles.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// What a copy back works with; everything is borrowed for its life.
struct TCopyBackInputs {
  // The changed files, in the order their originals are replaced.
  std::vector<TChangedFile>& Files;
  // Whether backups are kept (and an undo file written), and where.
  bool MakeBackup;
  std::string BackupDir;
  // A folder run's backups mirror its tree below the backup folder; a
  // project run's lie side by side.
  bool MirrorTree;
  // The folder the run works on, for the restore record.
  std::string Root;
  // The folder the converted files lie in (each at its Output).
  std::string TempDir;
  TFileSystem& FileSystem;
  TLogWriter& Log;
  TProgressObserver* Progress;  // may be null
  // Sweeps the folders the copy back writes in that were not swept yet.
  TStaleTempSweep& Sweep;
};

class TCopyBack {
 public:
  // The undo list and the undo file's path go to `result`, whose change
  // count says whether the log tells of the replacing.
  TCopyBack(const TCopyBackInputs& inputs, TRunResult& result);

  // Every changed original (the file itself, a link's target) and its folder
  // must be writable before the first one is replaced (EReplaceError). Fills
  // in each file's Target; a dry run checks too.
  void CheckOriginalsWritable();
  // Writes the backups and the undo file, then replaces the originals. True
  // when every one was replaced; without backups, one that could not be is
  // logged and left. Throws EReplaceError when a backup cannot be made or
  // an original cannot be replaced (the ones replaced before it put back),
  // EReplaceCancelled when the observer cancels before the first original
  // or stops it after. A copy back that fails before its undo file exists
  // deletes the backups it made.
  bool Run();

 private:
  // How the usual replacing of an original went.
  enum class TRenamed { rnDone, rnChanged, rnFailed };

  static bool IsOwnTarget(const TChangedFile& file);
  bool IsReadOnly(const TChangedFile& file) const;
  void SweepStaleTempFiles();
  void WriteBackups();
  void BackupFile(const TChangedFile& file);
  std::string BackupPathOf(const TChangedFile& file) const;
  bool LinkBackup(const TChangedFile& file, const std::string& backupPath);
  bool StillAsRead(const TChangedFile& file) const;
  void CreateBackupSubfolders(const std::string& relFolder);
  void SetUndoEntry(const std::string& name, const std::string& backupPath);
  void DeleteNewBackups();
  bool SaveUndoAndReplace();
  TRunRecord RecordOfRun() const;
  std::vector<TWrittenFile> DescribeOutputs() const;
  bool ReplaceOriginals();
  bool ReplaceOriginal(const TChangedFile& file, std::string& reason);
  TRenamed RenameOverOwnTarget(const TChangedFile& file);
  [[noreturn]] void FailCopyBack(std::size_t failed, const std::string& reason);
  [[noreturn]] void StopCopyBack(std::size_t replaced);
  std::vector<std::string> RollBack(std::size_t replaced);
  void MarkRolledBack() noexcept;
  void LogQuietly(const std::string& line) noexcept;

  std::vector<TChangedFile>& FFiles;
  const bool FMakeBackup;
  const std::string FBackupDir;
  const bool FMirrorTree;
  const std::string FRoot;
  const std::string FTempDir;
  TFileSystem& FFileSystem;
  TLogWriter& FLog;
  TProgressObserver* FProgress;
  TStaleTempSweep& FSweep;
  TRunResult& FResult;
  bool FUndoSaved = false;
  // The backups this copy back created (deleted again when it fails before
  // its undo file is written).
  std::vector<std::string> FNewBackups;
  // The folders made below the backup folder.
  std::unordered_set<std::string> FBackupFolders;
  // Each original of the undo list (upper case) with the index of its entry.
  std::unordered_map<std::string, int> FUndoIndex;
};

}  // namespace migwizard
