#include "engine/ReplaceJob.h"

#include "engine/Replace.h"

#include <initializer_list>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/Checklist.h"
#include "engine/FileConversion.h"
#include "engine/FileDiff.h"
#include "engine/FollowUps.h"
#include "engine/FormReadBack.h"
#include "engine/RunFolderLock.h"
#include "engine/SourceChecks.h"
#include "rtl/FileSystem.h"
#include "rtl/FolderUtils.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"
#include "rtl/TempFiles.h"

namespace migwizard {

namespace {

// The log file's name, in the project's folder or the converted folder.
const char* const LogFileName = "Wiz_Log.txt";

// The log's lines.
const char* const TextAllocatingTempFolder = "Allocating temporary folder";
const char* const TextRemovingTempFolder = "Removing temporary folder";
const char* const TextFollowUps = "Left to do by hand: %s";
const char* const TextChecklistNotWritten = "The checklist \"%s\" was not written: %s";
const char* const TextCodeRenames = "Properties renamed in code: %s";
const char* const TextNotAllReplaced =
    "Replace procedure finished, but some original files could not be replaced.";

// The job's errors.
const char* const TextNoProject = "No project is open.";
const char* const TextNoFolder = "No folder to convert was given.";
const char* const TextFolderMissing = "Folder \"%s\" does not exist.";
const char* const TextNoTempFolder =
    "Failed to create a temporary folder in \"%s\". %s Set TMPDIR to a folder you may write.";
const char* const TextNoTempFolderSet = "Failed to create a temporary folder: none is set.";
const char* const TextAfterCopyBack =
    "The originals were replaced, but the log could not be finished: %s";
const char* const TextReplaceFailed = "Replace failed.";

}  // namespace

TRunResult Replace(const TComponentReplacer& replacer, const TReplaceRequest& request,
                   TProgressObserver* progress) {
  TReplaceJob job(replacer, request, progress);
  bool succeeded = false;
  std::exception_ptr failure;
  try {
    succeeded = job.Run();
  } catch (...) {
    failure = std::current_exception();
  }
  TRunResult result = job.TakeResult();
  result.Succeeded = succeeded;
  result.Failure = failure;
  return result;
}

TReplaceJob::TReplaceJob(const TComponentReplacer& replacer, const TReplaceRequest& request,
                         TProgressObserver* progress)
    : FReplacer(replacer),
      FRequest(request),
      FOptions(request.Options),
      FFileSystem(replacer.FileSystem()),
      FRun(replacer.FileSystem(), request.Options.HoldRunDetails ? nullptr : progress),
      FLog(FRun.Log),
      FProgress(progress),
      FBackupFolder(FOptions, BaseFolder(), FFileSystem, FLog, FRun.Warnings),
      FSweep(FFileSystem, FLog, FOptions.DryRun),
      FLeftOut(FOptions, BaseFolder(), FLog, FRun, progress),
      FFileList(request, FRun.Units, FFileSystem, FLog, FLeftOut, FSweep) {
  FLog.SetTitle(FOptions.Caption() + " log");
  FLog.SetHeaderText("Created at:");
  FLog.SetDoubleSpaced(true);
}

TRunResult TReplaceJob::TakeResult() {
  return std::move(static_cast<TRunResult&>(FRun));
}

bool TReplaceJob::IsFolderMode() const {
  return FOptions.Dest == TReplaceDest::rdFolder;
}

bool TReplaceJob::Run() {
  CheckOptions();
  LockFolders();
  FBackupFolder.CheckEarlierRun();
  if (FOptions.WriteLog && !FOptions.DryRun)
    CheckLogIsOurs(FFileSystem, JoinPath(BaseFolder(), LogFileName), FLog.Title());
  OpenLog();
  bool result = false;
  try {
    if (FProgress != nullptr)
      FProgress->Start();
    FStarted = true;
    result = RunWithFileList();
  } catch (const std::exception& error) {
    if (!FCopiedBack) {
      // The error that ended the run is the one to report; the log is
      // closed even when it is what failed.
      try {
        LogFailure(error);
      } catch (...) {
      }
      try {
        FinishLog();
      } catch (...) {
      }
      throw;
    }
    // Only the log can fail once the originals are replaced: the run is done.
    FRun.Warnings.push_back(FormatText(TextAfterCopyBack, {error.what()}));
    result = FCopyBackResult;
  }
  FinishLogAfterRun();
  return result;
}

// Closes the log; once the originals are replaced, a log that cannot be
// closed is told as a warning and the run keeps its result.
void TReplaceJob::FinishLogAfterRun() {
  try {
    FinishLog();
  } catch (const std::exception& error) {
    if (!FCopiedBack)
      throw;
    FRun.Warnings.push_back(FormatText(TextAfterCopyBack, {error.what()}));
  }
}

// Refuses a run that has nothing to work on before anything is written: a
// missing project or folder would otherwise make the job address the
// process's current folder.
void TReplaceJob::CheckOptions() {
  if (IsFolderMode()) {
    if (FOptions.Directory.empty())
      throw EReplaceError(TextNoFolder);
    if (!FFileSystem.FolderExists(FOptions.Directory))
      throw EReplaceError(FormatText(TextFolderMissing, {FOptions.Directory}));
  } else if (FRequest.Project.ProjectFile.empty()) {
    throw EReplaceError(TextNoProject);
  }
}

// The folder the run works on: the converted folder, or the project's.
std::string TReplaceJob::BaseFolder() const {
  return IsFolderMode() ? FOptions.Directory : ExtractFilePath(FRequest.Project.ProjectFile);
}

// One run at a time per folder: the lock is taken before anything is read
// or written, and held until the job object goes.
void TReplaceJob::LockFolders() {
  FFolderLock = LockRunFolder(FFileSystem, ExtractFileDir(JoinPath(BaseFolder(), "")));
  FBackupFolder.LockIfExists();
}

void TReplaceJob::LogFailure(const std::exception& error) {
  FLog.WriteLine(TextReplaceFailed);
  FLog.WriteLine(error.what());
}

void TReplaceJob::OpenLog() {
  if (!FOptions.WriteLog || FOptions.DryRun)
    return;
  const std::string logPath = JoinPath(BaseFolder(), LogFileName);
  FLog.Open(logPath);
  FRun.LogPath = logPath;
}

// Closes the log, then stops the progress observer, also when the log
// cannot be closed.
void TReplaceJob::FinishLog() {
  TScopeExit stop([this] { StopProgress(); });
  FLog.Close();
}

void TReplaceJob::StopProgress() {
  if (FStarted && FProgress != nullptr)
    FProgress->Stop();
}

bool TReplaceJob::RunWithFileList() {
  bool result = false;
  {
    TScopeExit clearUnits([this] { FRun.Units.Clear(); });
    FFileList.Make();
    FBackupFolder.Create();
    FBackupFolder.MakeWayForEarlierRun();
    result = RunInTempFolder();
  }
  WriteFollowUps();
  WriteChecklist(result);
  FLog.WriteLine(result ? TextReplacePerformed : TextNotAllReplaced);
  return result;
}

// A run that changed files, replaced them and wrote an undo file leaves the
// follow-ups as a checklist beside it. Its name was found free before any
// original was touched; a checklist that still cannot be written leaves the
// run whole and is said as a warning.
void TReplaceJob::WriteChecklist(bool replaced) {
  if (!replaced || FRun.UndoPath.empty() || FRun.ChangeCount == 0)
    return;
  const std::string path = ChecklistPath(FOptions.BackupDir);
  try {
    CreateRunChecklist(FFileSystem, path, FRun.FollowUps,
                       ExtractFileDir(JoinPath(BaseFolder(), "")));
    FRun.ChecklistPath = path;
  } catch (const std::exception& error) {
    FRun.Warnings.push_back(FormatText(TextChecklistNotWritten, {path, error.what()}));
  }
}

bool TReplaceJob::RunInTempFolder() {
  AllocateTempFolder();
  TScopeExit removeTempFolder([this] { RemoveTempFolder(); });
  MarkTempFolder(FFileSystem, FTempDir);
  // Outputs on another volume than the tree are copied back, not renamed:
  // writing them out early would only write them twice.
  const bool outputsMoveBack = FFileSystem.OnSameVolume(FTempDir, BaseFolder());
  // What killed runs left in the temporary folder goes now; this run's own
  // folder is marked as alive.
  SweepStaleTempFolders(FFileSystem);
  TFileConversion conversion(FReplacer, FRequest, FRun, FFileList, FLeftOut, FProgress, FTempDir,
                             outputsMoveBack);
  std::vector<TChangedFile> changed = conversion.Run();
  ReadBackForms(changed);
  TCopyBack copyBack({.Files = changed,
                      .MakeBackup = FOptions.MakeBackup,
                      .BackupDir = FOptions.BackupDir,
                      .MirrorTree = IsFolderMode(),
                      .Root = BaseFolder(),
                      .TempDir = FTempDir,
                      .FileSystem = FFileSystem,
                      .Log = FLog,
                      .Progress = FProgress,
                      .Sweep = FSweep},
                     FRun);
  copyBack.CheckOriginalsWritable();
  const bool result = FOptions.DryRun || CopyBack(copyBack);
  FLog.WriteLine(TextRemovingTempFolder);
  return result;
}

// No original is touched before every converted form reads back: the
// workers read each output back as they wrote it, and the results are taken
// here in list order, after every file is done.
void TReplaceJob::ReadBackForms(const std::vector<TChangedFile>& changed) {
  for (const TChangedFile& file : changed) {
    if (file.Check.Error)
      std::rethrow_exception(file.Check.Error);
    if (!IsUnitFile(file.Original))
      TakeReadBack(file.Original, file.Check.ReadBack, FLog, FRun.NotConverted);
  }
}

// The steps that write in the tree, left out by a dry run.
bool TReplaceJob::CopyBack(TCopyBack& copyBack) {
  FCopyBackResult = copyBack.Run();
  FCopiedBack = true;
  return FCopyBackResult;
}

// A folder that a passing failure kept is tried once more; one that still
// stays is removed by a later run once this process has ended.
void TReplaceJob::RemoveTempFolder() {
  if (!DeleteFolder(FFileSystem, FTempDir))
    DeleteFolder(FFileSystem, FTempDir);
}

void TReplaceJob::AllocateTempFolder() {
  FLog.WriteLine(TextAllocatingTempFolder);
  FTempDir = CreateTempFolder(FFileSystem, "$DS", 1);
  if (!FTempDir.empty())
    return;
  const std::string temp = FFileSystem.TempFolder();
  if (temp.empty())
    throw EReplaceError(TextNoTempFolderSet);
  const TFileKind kind = FFileSystem.KindOf(temp);
  const std::string reason = kind == TFileKind::fkNone     ? "It does not exist."
                             : kind != TFileKind::fkFolder ? "It is not a folder."
                                                           : FFileSystem.LastError() + ".";
  throw EReplaceError(FormatText(TextNoTempFolder, {temp, reason}));
}

// The units' Transaction fields, the spots the forms reported and the
// component families the tool does not convert (also said in the log) join
// the list, which the log gets whole, after the count of the member uses renamed
// in code when the run renames them.
void TReplaceJob::WriteFollowUps() {
  std::vector<TFollowUp> families = OtherFamilyFollowUps(FRun.OtherFamilies);
  if (FLog.IsOpen()) {
    for (const TFollowUp& family : families)
      FLog.WriteLine(family.Reason);
  }
  FRun.FollowUps.Add(TransactionFieldFollowUps(FRun.UnitAdditions, FRun.Converted));
  FRun.FollowUps.Add(SpotFollowUps(FRun.NotConverted));
  FRun.FollowUps.Add(families);
  if (FOptions.RenamePropertiesInCode && FLog.IsOpen())
    FLog.WriteLine(FormatText(TextCodeRenames, {std::to_string(FRun.CodeRenames.size())}));
  // The list's lines are only made for a log that is written.
  if (FRun.FollowUps.empty() || !FLog.IsOpen())
    return;
  FLog.WriteLine(FormatText(TextFollowUps, {std::to_string(FRun.FollowUps.size())}));
  ForEachFollowUpLine(FRun.FollowUps, nullptr,
                      [this](std::string_view line) { FLog.WriteLine(line); });
}

}  // namespace migwizard
