// TReplaceJob: one run of a replacer's Replace. It converts the units chosen
// from the open project (project mode) or every unit of a disk folder
// (folder mode), with the form files those units name, into a private
// temporary folder; only when every file has been converted are the changed
// originals replaced, each one atomically. Each changed original is first
// copied into the backup folder, and the undo file listing the copies is
// written before the first original is replaced, so that a run interrupted
// part-way can always be undone. The log records every step.
//
// Safety: the run holds an exclusive lock on the converted folder and on the
// backup folder, so two runs never work on one tree at once; it refuses a
// backup folder whose undo file belongs to a run that was not restored, and
// every failure it can foresee (an unreadable or read-only file, a path the
// undo file cannot hold, a NUL byte) stops it before any original is touched.
// Backups are new files, never written over different content. A copy back
// that still fails puts the originals already replaced back from their
// backups, so a tree is never left half converted.
//
// In project mode the file list runs through three passes: the chosen units
// (which queue their form files), the alias pass over those form files
// (which TDatabase object defines which database alias), and the form files
// again, converted with the aliases known.
//
// A dry run does all of that up to the copy back and stops there: it writes
// nothing in the tree (no backup folder, undo file or log), only the
// temporary folder, which it removes.
//
// Failures are exceptions; whatever happens, the temporary folder is
// deleted, the file list is cleared, the log is closed and the progress
// observer is stopped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "engine/ProjectSource.h"
#include "engine/WrittenFiles.h"
#include "rtl/Exceptions.h"

namespace migwizard {

// A run that cannot start or go on: no project, no folder, no temporary
// folder, two files of the same name, a backup copy that failed.
class EReplaceError : public Exception {
 public:
  using Exception::Exception;
};

// A run that the progress observer asked to stop before the copy back; no
// original was changed.
class EReplaceCancelled : public Exception {
 public:
  using Exception::Exception;
};

// Opens a document in the program associated with it (the host's "open"
// verb). The command line and the window host register one; without one,
// viewing the log does nothing. Setting one returns the one set before.
using TDocumentOpener = std::function<void(const std::string& fileName)>;
TDocumentOpener SetDocumentOpener(TDocumentOpener opener);

// The log file's name, in the project's folder or the converted folder.
inline constexpr const char* LogFileName = "Wiz_Log.txt";

class TReplaceJob {
 public:
  explicit TReplaceJob(TComponentReplacer& replacer);
  TReplaceJob(const TReplaceJob&) = delete;
  TReplaceJob& operator=(const TReplaceJob&) = delete;

  // The whole job; true when every changed original was replaced.
  bool Run();

  // The steps of the job, public for tests.

  // Fills the file list: the chosen units with the project's full paths, or
  // the units found in the folder.
  void InitUnitList();
  // Appends the .pas and .dpr files of a folder (and, on request, of its
  // subfolders, depth first) to the file list.
  void ScanFolder(const std::string& dir, bool includeSubDirs);
  // Creates the backup folder when backups are on; EFCreateError otherwise.
  void CreateBackupFolder();
  // Converts one unit or form file into `outDir`.
  void ProcessFile(const std::string& fileName, const std::string& outDir);
  // Records the database aliases that the TDatabase objects of a form define.
  void CollectAliases(const std::string& formFile);
  // Replaces each changed original with its converted version from the
  // temporary folder. With backups, a failure puts back the originals already
  // replaced and throws EReplaceError naming the file and the reason; without
  // them, it is logged and the result is false.
  bool ReplaceOriginals(const std::string& tempDir);

 private:
  // A file whose converted version was kept, and where that version lies
  // relative to the temporary folder.
  struct TChangedFile {
    std::string Original;
    std::string Output;
    std::string Rel;  // folder mode: the path below the converted folder
  };

  bool IsFolderMode() const;
  void ResetJobState();
  void CheckOptions();
  std::string BaseFolder() const;
  void LockFolders();
  void LockBackupFolder();
  void CheckEarlierRun();
  void MakeWayForEarlierRun();
  void LogFailure(const std::exception& error);
  void CheckUndoablePaths(int from);
  bool SkipUnsupported(const std::string& fileName, const std::string& bytes);
  void ReadBackForms();
  void CheckOriginalsWritable();
  bool CopyBack();
  void SweepStaleTempFiles();
  void WriteBackups();
  void DeleteNewBackups();
  std::string BackupPathOf(const TChangedFile& file) const;
  bool RollBack(std::size_t replaced);
  void OpenLog();
  void FinishLog();
  void StopProgress();
  void CheckCancelled();
  void ViewLog() const;
  bool RunWithUnitList();
  bool RunInTempFolder();
  void AllocateTempFolder();
  void RemoveTempFolder();
  void CheckProjectUnits();
  void CheckUniqueNames(int from);
  void ConvertFiles();
  void ConvertFile(int index, const std::string& rel);
  void ScanFollowUps(const std::string& name, const std::string& textFile);
  void ScanFormFollowUps(const std::string& name, const std::string& output);
  void WriteFollowUps();
  void ReportPhase(TJobPhase phase, int total);
  void BackupFile(const TChangedFile& file);
  void CreateBackupSubfolders(const std::string& relFolder);
  void SetUndoEntry(const std::string& name, const std::string& backupPath);
  void NoteChangedFile(const std::string& name, const std::string& rel);
  bool ReplaceOriginal(const TChangedFile& file, const std::string& tempDir);
  bool SaveUndoAndReplace();
  std::vector<TWrittenFile> DescribeOutputs();
  std::string RelativeName(const std::string& name) const;
  std::string OutputFolder(const std::string& rel) const;

  TComponentReplacer& FReplacer;
  TReplaceOptions& FOptions;
  TFileSystem& FFileSystem;
  TLogWriter& FLog;
  TStringList& FUnits;
  std::string FLogPath;
  std::string FTempDir;
  std::unique_ptr<TFolderLock> FFolderLock;
  std::unique_ptr<TFolderLock> FBackupLock;
  bool FClearEarlierRun = false;
  bool FUndoSaved = false;
  // The backups this run created (deleted again when it fails before its
  // undo file is written).
  std::vector<std::string> FNewBackups;
  bool FStarted = false;
  bool FReachedEnd = false;
  std::vector<TChangedFile> FChangedFiles;
  std::unordered_set<std::string> FChangedNames;
  std::unordered_set<std::string> FOutputFolders;
  // Each original of the undo list (upper case) with the index of its entry.
  std::unordered_map<std::string, int> FUndoIndex;
  // Project mode: each bare file name (upper case) of the list with its path.
  std::unordered_map<std::string, std::string> FBareNames;
};

}  // namespace migwizard
