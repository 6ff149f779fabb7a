// TReplaceJob: one replace run (Replace.h). It converts the units a request
// chooses from a project (project mode) or every unit of a disk folder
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
// The file list runs through three passes: the chosen units (which queue
// their form files), the alias pass (which TDatabase object defines which
// database alias: over the queued form files in a folder run, over the forms
// of every unit of the project in a project run, converted or not), and the
// form files again, converted with the aliases known.
// Each pass converts its files on the options' number of threads and takes
// their outcomes in list order (ReplaceJobFiles.cpp): the outputs, the log,
// the lists and the progress events are those of a run on one thread. The
// copy back runs on the job's thread alone, after every file was converted.
//
// The options' exclusions leave files and folders out of the list, and with
// SkipDamaged a file that cannot be read as text or form is listed instead
// of stopping the run; either way the unit or form paired with a file left
// out stays as it is too (ReplaceJobPairs.cpp). A stop that the observer asks
// for during the copy back puts the originals already replaced back.
//
// A dry run does all of that up to the copy back and stops there: it writes
// nothing in the tree (no backup folder, undo file or log), only the
// temporary folder, which it removes.
//
// Failures are exceptions; whatever happens, the temporary folder is
// deleted, the log is closed and the progress observer is stopped.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "engine/DatabaseAliases.h"
#include "engine/FormReadBack.h"
#include "engine/ProgressObserver.h"
#include "engine/ReplaceErrors.h"
#include "engine/ReplaceRequest.h"
#include "engine/ReplaceRun.h"
#include "engine/RunResult.h"
#include "engine/WrittenFiles.h"

namespace migwizard {

class TReplaceJob {
 public:
  // The job converts with the replacer's rules what `request` asks for,
  // telling `progress` (may be null); both are borrowed for its life.
  TReplaceJob(const TComponentReplacer& replacer, const TReplaceRequest& request,
              TProgressObserver* progress);
  TReplaceJob(const TReplaceJob&) = delete;
  TReplaceJob& operator=(const TReplaceJob&) = delete;

  // The whole job; true when every changed original was replaced.
  bool Run();
  // What the job did; taken once, after Run returned or threw.
  TRunResult TakeResult();
  // Records the database aliases that the TDatabase objects of a form define.
  void CollectAliases(const std::string& formFile);

 private:
  // Fills the file list: the chosen units, or the units found in the folder.
  void InitUnitList();
  // Appends the .pas and .dpr files of a folder (and, on request, of its
  // subfolders, depth first) to the file list.
  void ScanFolder(const std::string& dir, bool includeSubDirs);
  // Creates the backup folder when backups are on; EFCreateError otherwise.
  void CreateBackupFolder();
  // Replaces each changed original with its converted version from the
  // temporary folder. With backups, a failure puts back the originals already
  // replaced and throws EReplaceError naming the file and the reason; without
  // them, it is logged and the result is false.
  bool ReplaceOriginals(const std::string& tempDir);

  // What the worker that wrote a converted file found in it, read once from
  // the temporary folder: a form's read-back and, for the restore record of
  // a run that keeps backups, the file's size and digest.
  struct TOutputCheck {
    TFormReadBack ReadBack;
    TWrittenFile Written;
    std::exception_ptr Error;  // the output could not be read
  };

  // What a worker thread gives for one file: the conversion's outcome, the
  // check of its output and the follow-ups, or what either threw.
  struct TFileWork {
    TFileOutcome Outcome;
    std::exception_ptr Error;
    TOutputCheck Check;
    std::vector<TFollowUp> FollowUps;
    std::exception_ptr FollowUpError;
    // The original as the worker found it, taken before it was read: the
    // copy back replaces it only while it is still that file.
    std::optional<TFileIdentity> Identity;
    // The size and digest of the bytes read (runs that keep backups): what
    // the backup must hold, which the record gives.
    TWrittenFile ReadAs;
  };

  // A file whose converted version was kept, and where that version lies
  // relative to the temporary folder.
  struct TChangedFile {
    std::string Original;
    std::string Output;
    std::string Rel;  // folder mode: the path below the converted folder
    // The original's final target (a link followed), found when the
    // originals are checked before the copy back.
    std::string Target;
    // Of the last version written (a form that two directives name is
    // converted twice into one output).
    TOutputCheck Check;
    std::optional<TFileIdentity> Identity;
    TWrittenFile ReadAs;
  };

  // What left a file out of the run: a pattern of the options' exclusions
  // or damage, and the file that was found so (the file itself, or the
  // unit or form it is paired with).
  struct TLeftOut {
    bool Damaged = false;
    std::string Cause;
    std::string Reason;
  };

  bool IsFolderMode() const;
  // ReplaceJobPairs.cpp: files left out by exclusion or damage, with their pairs.
  std::string PathBelowBase(const std::string& path) const;
  std::string ExclusionOf(const std::string& path) const;
  bool Excluded(const std::string& path);
  void ExcludeForms(std::vector<std::string>& forms);
  void NotePairs(const std::string& unit, const std::vector<std::string>& forms);
  bool TakeDamaged(const std::string& name, const std::exception_ptr& error);
  void LeavePairsOut();
  std::vector<std::string> PairsOf(const std::string& name) const;
  void NoteLeftOut(const std::string& name, const TLeftOut& cause);
  void LeaveOut(const std::string& name, const TLeftOut& cause);
  void ForgetChangedFile(const std::string& name);
  void WarnOfEarlierRun(const std::string& undoPath);
  void FinishLogAfterRun();
  [[noreturn]] void StopCopyBack(std::size_t replaced);
  void CheckOptions();
  std::string BaseFolder() const;
  void LockFolders();
  void LockBackupFolder();
  void CheckEarlierRun();
  void MakeWayForEarlierRun();
  void LogFailure(const std::exception& error);
  bool SkipUnsupported(const std::string& fileName, const std::string& bytes,
                       TFileOutcome& outcome) const;
  void ReadBackForms();
  void CheckOriginalsWritable();
  bool CopyBack();
  void SweepStaleTempFiles();
  void WriteBackups();
  void DeleteNewBackups();
  std::string BackupPathOf(const TChangedFile& file) const;
  std::vector<std::string> RollBack(std::size_t replaced);
  [[noreturn]] void FailCopyBack(std::size_t failed, const std::string& reason);
  void LogQuietly(const std::string& line) noexcept;
  void MarkRolledBack() noexcept;
  bool StillAsRead(const TChangedFile& file) const;
  void SweepBesideUnits();
  void SweepStaleTempFilesOf(const std::string& folder, const std::vector<TFolderEntry>& entries);
  void NarrowBackupFolder();
  void OpenLog();
  void FinishLog();
  void StopProgress();
  void CheckCancelled();
  bool RunWithUnitList();
  bool RunInTempFolder();
  void AllocateTempFolder();
  void RemoveTempFolder();
  void CheckProjectUnits();
  void CheckUniqueNames(int from);
  void ConvertFiles();
  int Threads() const;
  void ConvertRange(int from, int to);
  TFileWork ConvertInWorker(int worker, const std::string& name, const std::string& rel);
  void TakeFileWork(int index, const std::string& rel, TFileWork& work);
  // Converts one unit or form file into `outDir`.
  // The size and digest of the bytes read go to `original` when the run
  // keeps backups.
  void ProcessFile(const std::string& fileName, const std::string& outDir, TFormParser& parser,
                   TFileOutcome& outcome, TWrittenFile& original) const;
  TOutputCheck CheckOutput(const std::string& name, const std::string& bytes) const;
  // What the alias pass reads for one unit of a project (or one form of a
  // folder run): the forms it queued, or a unit the run does not convert,
  // whose forms are found by reading it.
  struct TAliasSource {
    std::vector<std::string> Forms;
    std::string UnitNotConverted;
  };
  // The aliases of one source, or why they could not be read.
  struct TAliasWork {
    TAliasList Aliases;
    std::string Problem;
  };
  std::vector<TAliasSource> AliasSources(int unitCount) const;
  void CollectAliases(const std::vector<TAliasSource>& sources);
  TAliasWork AliasesOfSource(const TAliasSource& source) const;
  std::vector<std::string> FormsOfUnitNotConverted(const std::string& unit) const;
  void AliasesOf(const std::string& formFile, TAliasList& aliases) const;
  void TakeAliases(const TAliasWork& work);
  void WriteFollowUps();
  void ReportPhase(TJobPhase phase, int total);
  void BackupFile(const TChangedFile& file);
  void CreateBackupSubfolders(const std::string& relFolder);
  void CreateOutputFolder(const std::string& rel);
  // The folders from `base` down to `relFolder` below it, in order: "A/B/"
  // gives base/A and base/A/B.
  static std::vector<std::string> FolderLevels(const std::string& base,
                                               const std::string& relFolder);
  void SetUndoEntry(const std::string& name, const std::string& backupPath);
  void NoteChangedFile(const std::string& name, const std::string& rel, TFileWork& work);
  bool ReplaceOriginal(const TChangedFile& file, const std::string& tempDir, std::string& reason);
  bool SaveUndoAndReplace();
  std::vector<TWrittenFile> DescribeOutputs() const;
  TRunRecord RecordOfRun() const;
  std::string RelativeName(const std::string& name) const;
  std::string OutputFolder(const std::string& rel) const;

  const TComponentReplacer& FReplacer;
  const TReplaceRequest& FRequest;
  const TReplaceOptions& FOptions;
  TFileSystem& FFileSystem;
  TReplaceRun FRun;
  // The folder listings kept while the files convert (null before and after).
  TFolderListings* FListings = nullptr;
  TLogWriter& FLog;
  TStringList& FUnits;
  TProgressObserver* FProgress;
  std::string FLogPath;
  std::string FTempDir;
  std::unique_ptr<TFolderLock> FFolderLock;
  std::unique_ptr<TFolderLock> FBackupLock;
  bool FClearEarlierRun = false;
  // The restored earlier run's backups that making way deletes.
  std::vector<std::string> FEarlierBackups;
  // The folders whose stale temporary files were swept already.
  std::unordered_set<std::string> FSweptFolders;
  bool FUndoSaved = false;
  bool FOutputsMoveBack = false;  // the temporary folder is on the tree's volume
  // The backups this run created (deleted again when it fails before its
  // undo file is written).
  std::vector<std::string> FNewBackups;
  bool FStarted = false;
  bool FReachedEnd = false;
  std::vector<TChangedFile> FChangedFiles;
  std::unordered_map<std::string, std::size_t> FChangedIndex;  // into FChangedFiles
  // The folders made below the temporary folder and the backup folder.
  std::unordered_set<std::string> FOutputFolders;
  std::unordered_set<std::string> FBackupFolders;
  // Each worker thread's form parser, made when the thread first needs it.
  std::vector<std::unique_ptr<TFormParser>> FFormParsers;
  // Each original of the undo list (upper case) with the index of its entry.
  std::unordered_map<std::string, int> FUndoIndex;
  // The units that named each form file, and the forms each unit named.
  std::unordered_map<std::string, std::vector<std::string>> FFormOwners;
  std::unordered_map<std::string, std::vector<std::string>> FUnitForms;
  // The files an exclusion or damage left out of the run, in the order
  // found; their pairs join when the conversion is done.
  std::vector<std::pair<std::string, TLeftOut>> FLeftOut;
  std::unordered_set<std::string> FLeftOutNames;
  // The copy back ran to its end: what fails after it is a warning, not a
  // failed run.
  bool FCopiedBack = false;
  bool FCopyBackResult = false;
  // Project mode: each bare file name (upper case) of the list with its path.
  std::unordered_map<std::string, std::string> FBareNames;
  // Project mode: each converted unit with the form files it queued.
  std::unordered_map<std::string, std::vector<std::string>> FFormsOfUnit;
};

}  // namespace migwizard
