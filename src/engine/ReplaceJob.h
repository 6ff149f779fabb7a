// TReplaceJob: one replace run (Replace.h). It converts the units a request
// chooses from a project (project mode) or every unit of a disk folder
// (folder mode), with the form files those units name, into a private
// temporary folder; only when every file has been converted are the changed
// originals replaced, each one atomically, after each was backed up and the
// undo file listing the backups was written (CopyBack.h). The log records
// every step.
//
// Safety: the run holds an exclusive lock on the converted folder and on the
// backup folder, so two runs never work on one tree at once; it refuses a
// backup folder whose undo file belongs to a run that was not restored
// (BackupFolder.h), and every failure it can foresee (an unreadable or
// read-only file, a path the undo file cannot hold, a NUL byte) stops it
// before any original is touched. Backups are new files, never written over
// different content. A copy back that still fails puts the originals already
// replaced back from their backups, so a tree is never left half converted.
//
// The job itself is the order of the stages: the checks and locks, the file
// list (FileList.h), the temporary folder, the conversion (FileConversion.h:
// the units, the alias pass, the form files, on the options' number of
// threads, with their outcomes taken in list order, so that the outputs, the
// log, the lists and the progress events are those of a run on one thread),
// the read-back of the converted forms, the copy back (on the job's thread
// alone), and the log's start and end. The options' exclusions leave files
// and folders out of the list, and with SkipDamaged a file that cannot be
// read as text or form is listed instead of stopping the run; either way the
// unit or form paired with a file left out stays as it is too
// (LeftOutFiles.h). A stop that the observer asks for during the copy back
// puts the originals already replaced back.
//
// A dry run does all of that up to the copy back and stops there: it writes
// nothing in the tree (no backup folder, undo file or log), only the
// temporary folder, which it removes.
//
// Failures are exceptions; whatever happens, the temporary folder is
// deleted, the log is closed and the progress observer is stopped.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/BackupFolder.h"
#include "engine/ChangedFiles.h"
#include "engine/ComponentReplacer.h"
#include "engine/CopyBack.h"
#include "engine/FileList.h"
#include "engine/LeftOutFiles.h"
#include "engine/ProgressObserver.h"
#include "engine/ReplaceErrors.h"
#include "engine/ReplaceRequest.h"
#include "engine/ReplaceRun.h"
#include "engine/RunResult.h"
#include "engine/StaleTempSweep.h"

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

 private:
  bool IsFolderMode() const;
  std::string BaseFolder() const;
  void CheckOptions();
  void LockFolders();
  void OpenLog();
  void LogFailure(const std::exception& error);
  void FinishLog();
  void FinishLogAfterRun();
  void StopProgress();
  bool RunWithFileList();
  bool RunInTempFolder();
  void AllocateTempFolder();
  void RemoveTempFolder();
  void ReadBackForms(const std::vector<TChangedFile>& changed);
  bool CopyBack(TCopyBack& copyBack);
  void WriteFollowUps();
  void WriteChecklist(bool replaced);

  const TComponentReplacer& FReplacer;
  const TReplaceRequest& FRequest;
  const TReplaceOptions& FOptions;
  TFileSystem& FFileSystem;
  TReplaceRun FRun;
  TLogWriter& FLog;
  TProgressObserver* FProgress;
  std::string FTempDir;
  std::unique_ptr<TFolderLock> FFolderLock;
  TBackupFolder FBackupFolder;
  TStaleTempSweep FSweep;
  TLeftOutFiles FLeftOut;
  TFileList FFileList;
  bool FStarted = false;
  // The copy back ran to its end: what fails after it is a warning, not a
  // failed run.
  bool FCopiedBack = false;
  bool FCopyBackResult = false;
};

}  // namespace migwizard
