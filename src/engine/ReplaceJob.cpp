#include "engine/ReplaceJob.h"

#include "engine/Replace.h"

#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/BackupRestore.h"
#include "engine/DatabaseAliases.h"
#include "engine/EarlierRun.h"
#include "engine/FileDiff.h"
#include "engine/FormReadBack.h"
#include "engine/SourceChecks.h"
#include "engine/WrittenFiles.h"
#include "forms/FormFile.h"
#include "rtl/Encoding.h"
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
const char* const TextInitializing = "Initializing unit list";
const char* const TextCreatingBackupFolder = "Creating backup folder";
const char* const TextAllocatingTempFolder = "Allocating temporary folder";
const char* const TextBackupFile = "Backup file: %s";
const char* const TextRemovingTempFolder = "Removing temporary folder";
const char* const TextFollowUps = "Left to do by hand: %s";
const char* const TextCodeRenames = "Properties renamed in code: %s";
const char* const TextNotAllReplaced =
    "Replace procedure finished, but some original files could not be replaced.";

// The job's errors.
const char* const TextCannotCreateBackupFolder = "Cannot create the backup folder \"%s\". %s";
const char* const TextFileInTheWay = "Something that is not a folder has that name.";
const char* const TextNoProject = "No project is open.";
const char* const TextNoFolder = "No folder to convert was given.";
const char* const TextFolderMissing = "Folder \"%s\" does not exist.";
const char* const TextNoTempFolder =
    "Failed to create a temporary folder in \"%s\". %s Set TMPDIR to a folder you may write.";
const char* const TextNoTempFolderSet = "Failed to create a temporary folder: none is set.";
const char* const TextUnitNotFound = "Unit \"%s\" was not found in the project.";
const char* const TextSameName =
    "Two files of the same name cannot be converted in one run: \"%s\" and \"%s\".";
const char* const TextCancelled = "The run was cancelled; no original file was changed.";
const char* const TextOutsideFolder = "File \"%s\" lies outside the folder \"%s\".";
const char* const TextFolderBusy =
    "Another run is working on the folder \"%s\"; wait until it has finished.";
const char* const TextEarlierRun =
    "The backup folder already holds the undo file \"%s\" of an earlier run whose originals "
    "were not restored. Restore it first from \"%s\", or choose another backup folder.";
const char* const TextEarlierRunDry =
    "The backup folder already holds the undo file \"%s\" of an earlier run whose originals "
    "were not restored: a run that is not a dry run would stop here. Restore it first from "
    "\"%s\", or choose another backup folder.";
const char* const TextAfterCopyBack =
    "The originals were replaced, but the log could not be finished: %s";
const char* const TextReplaceFailed = "Replace failed.";
const char* const TextClearingEarlierRun = "Removing the restored earlier run: %s";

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
      FRun(replacer.FileSystem()),
      FLog(FRun.Log),
      FUnits(FRun.Units),
      FProgress(progress) {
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
  CheckEarlierRun();
  if (FOptions.WriteLog && !FOptions.DryRun)
    CheckLogIsOurs(FFileSystem, JoinPath(BaseFolder(), LogFileName), FLog.Title());
  OpenLog();
  bool result = false;
  try {
    if (FProgress != nullptr)
      FProgress->Start();
    FStarted = true;
    result = RunWithUnitList();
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
  const std::string folder = ExtractFileDir(JoinPath(BaseFolder(), ""));
  FFolderLock = FFileSystem.LockFolder(folder);
  if (FFolderLock == nullptr)
    throw EReplaceError(FormatText(TextFolderBusy, {folder}));
  if (FOptions.MakeBackup && FFileSystem.FolderExists(FOptions.BackupDir))
    LockBackupFolder();
}

void TReplaceJob::LockBackupFolder() {
  if (FBackupLock != nullptr)
    return;
  std::error_code ec;
  if (std::filesystem::equivalent(BaseFolder(), FOptions.BackupDir, ec))
    return;  // the folder's own lock covers it
  FBackupLock = FFileSystem.LockFolder(FOptions.BackupDir);
  if (FBackupLock == nullptr)
    throw EReplaceError(FormatText(TextFolderBusy, {FOptions.BackupDir}));
}

// An undo file in the backup folder belongs to an earlier run: the new run
// goes on only when that run's originals were restored.
// The backups that making way would delete are found here too, so that an
// undo file naming anything that is not provably its run's own stops the run
// before it writes anything.
void TReplaceJob::CheckEarlierRun() {
  if (!FOptions.MakeBackup)
    return;
  const std::string undoPath = JoinPath(FOptions.BackupDir, UndoFileName);
  switch (InspectEarlierRun(FFileSystem, undoPath)) {
    case TEarlierRun::erNone:
      FClearEarlierRun = false;
      return;
    case TEarlierRun::erRestored:
      FClearEarlierRun = true;
      FEarlierBackups = BackupsToClear(FFileSystem, undoPath);
      return;
    case TEarlierRun::erPending:
      if (FOptions.DryRun)
        return WarnOfEarlierRun(undoPath);
      throw EReplaceError(FormatText(TextEarlierRun, {undoPath, undoPath}));
  }
}

// A dry run writes nothing, so an earlier run in its way only earns a
// warning: the real run would stop there.
void TReplaceJob::WarnOfEarlierRun(const std::string& undoPath) {
  FClearEarlierRun = false;
  FRun.Warnings.push_back(FormatText(TextEarlierRunDry, {undoPath, undoPath}));
}

void TReplaceJob::MakeWayForEarlierRun() {
  if (!FClearEarlierRun || FOptions.DryRun)
    return;
  const std::string undoPath = JoinPath(FOptions.BackupDir, UndoFileName);
  FLog.WriteLine(FormatText(TextClearingEarlierRun, {undoPath}));
  ClearRestoredRun(FFileSystem, undoPath, FEarlierBackups);
}

void TReplaceJob::LogFailure(const std::exception& error) {
  FLog.WriteLine(TextReplaceFailed);
  FLog.WriteLine(error.what());
}

void TReplaceJob::OpenLog() {
  if (!FOptions.WriteLog || FOptions.DryRun)
    return;
  FLogPath = JoinPath(BaseFolder(), LogFileName);
  FLog.Open(FLogPath);
  FRun.LogPath = FLogPath;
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

void TReplaceJob::CheckCancelled() {
  if (FProgress == nullptr || !FProgress->CancelRequested())
    return;
  FLog.WriteLine(TextCancelled);
  throw EReplaceCancelled(TextCancelled);
}

bool TReplaceJob::RunWithUnitList() {
  bool result = false;
  {
    TScopeExit clearUnits([this] { FUnits.Clear(); });
    InitUnitList();
    if (IsFolderMode())
      CheckUniqueNames(0);
    else
      CheckProjectUnits();
    if (!IsFolderMode())
      SweepBesideUnits();
    CreateBackupFolder();
    MakeWayForEarlierRun();
    result = RunInTempFolder();
  }
  WriteFollowUps();
  FLog.WriteLine(result ? TextReplacePerformed : TextNotAllReplaced);
  return result;
}

bool TReplaceJob::RunInTempFolder() {
  AllocateTempFolder();
  TScopeExit removeTempFolder([this] { RemoveTempFolder(); });
  TScopeExit deleteNewBackups([this] { DeleteNewBackups(); });
  MarkTempFolder(FFileSystem, FTempDir);
  // Outputs on another volume than the tree are copied back, not renamed:
  // writing them out early would only write them twice.
  FOutputsMoveBack = FFileSystem.OnSameVolume(FTempDir, BaseFolder());
  // What killed runs left in the temporary folder goes now; this run's own
  // folder is marked as alive.
  SweepStaleTempFolders(FFileSystem);
  ConvertFiles();
  LeavePairsOut();
  ReadBackForms();
  CheckOriginalsWritable();
  const bool result = FOptions.DryRun || CopyBack();
  FLog.WriteLine(TextRemovingTempFolder);
  deleteNewBackups.Release();
  return result;
}

// No original is touched before every converted form reads back: the
// workers read each output back as they wrote it, and the results are taken
// here in list order, after every file is done.
void TReplaceJob::ReadBackForms() {
  for (const TChangedFile& file : FChangedFiles) {
    if (file.Check.Error)
      std::rethrow_exception(file.Check.Error);
    if (!IsUnitFile(file.Original))
      TakeReadBack(file.Original, file.Check.ReadBack, FLog, FRun.NotConverted);
  }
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

void TReplaceJob::InitUnitList() {
  FLog.WriteLine(TextInitializing);
  FUnits.Clear();
  if (IsFolderMode()) {
    ScanFolder(FOptions.Directory, FOptions.IncludeSubDirs);
    return;
  }
  for (const std::string& unit : FRequest.Units) {
    if (!Excluded(unit))
      FUnits.Add(unit);
  }
}

// Temporary files a killed run left beside the units go as each folder is
// read; a run's temporary folder inside the tree is never part of it.
void TReplaceJob::ScanFolder(const std::string& dir, bool includeSubDirs) {
  const std::vector<TFolderEntry> entries = FFileSystem.ReadFolder(dir);
  SweepStaleTempFilesOf(dir, entries);
  for (const TFolderEntry& entry : entries) {
    const std::string path = JoinPath(dir, entry.Name);
    if (entry.IsFolder) {
      if (includeSubDirs && !IsRunTempFolder(FFileSystem, dir, entry.Name) &&
          !Excluded(JoinPath(path, "")))
        ScanFolder(path, includeSubDirs);
    } else if (IsUnitFile(entry.Name) && !Excluded(path)) {
      FUnits.Add(path);
    }
  }
}

// Every unit of a project run must have been matched to a module with a full
// path (a bare name would be looked up in the process's current folder), and
// no two files may share a bare name, since outputs and backups of a project
// run lie side by side.
void TReplaceJob::CheckProjectUnits() {
  for (int i = 0; i < FUnits.Count(); ++i) {
    if (!IsAbsolutePath(FUnits[i]))
      throw EReplaceError(FormatText(TextUnitNotFound, {FUnits[i]}));
  }
  CheckUniqueNames(0);
}

// Two files of a run may not share a name without regard to case: the bare
// name in a project run (its outputs and backups lie side by side), the whole
// path in a folder run (the undo file tells originals apart without regard to
// case, so a restore could put one file's backup over the other).
void TReplaceJob::CheckUniqueNames(int from) {
  for (int i = from; i < FUnits.Count(); ++i) {
    const std::string& path = FUnits[i];
    const std::string key = UpperCase(IsFolderMode() ? path : ExtractFileName(path));
    const auto [known, added] = FBareNames.try_emplace(key, path);
    if (!added && known->second != path)
      throw EReplaceError(FormatText(TextSameName, {known->second, path}));
  }
}

void TReplaceJob::CreateBackupFolder() {
  if (!FOptions.MakeBackup || FOptions.DryRun)
    return;
  FLog.WriteLine(TextCreatingBackupFolder);
  CheckUndoablePath(FOptions.BackupDir, false);
  // A file where the folder should be is no backup folder either.
  const bool existed = FFileSystem.KindOf(FOptions.BackupDir) != TFileKind::fkNone;
  if (!CreateFolderPath(FFileSystem, FOptions.BackupDir) ||
      FFileSystem.KindOf(FOptions.BackupDir) != TFileKind::fkFolder) {
    const std::string reason = FFileSystem.KindOf(FOptions.BackupDir) != TFileKind::fkNone
                                   ? std::string(TextFileInTheWay)
                                   : FFileSystem.LastError() + ".";
    throw EFCreateError(FormatText(TextCannotCreateBackupFolder, {FOptions.BackupDir, reason}));
  }
  if (!existed)
    NarrowBackupFolder();
  // A backup folder made just now was not locked when the earlier run was
  // looked for: another run may have made it meanwhile. Looked at again
  // under the lock, an undo file it wrote stops this run.
  const bool lockedBefore = FBackupLock != nullptr;
  LockBackupFolder();
  if (!lockedBefore && FBackupLock != nullptr)
    CheckEarlierRun();
}

// A new backup folder is no more open than the folder it backs up: the
// backups of private files stay private.
void TReplaceJob::NarrowBackupFolder() {
  const auto base = FFileSystem.GetPermissions(ExtractFileDir(JoinPath(BaseFolder(), "")));
  const auto own = FFileSystem.GetPermissions(FOptions.BackupDir);
  if (base && own && (*own & ~*base) != TFilePermissions::none)
    FFileSystem.SetPermissions(FOptions.BackupDir, *own & *base);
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
  for (std::vector<TFollowUp> found :
       {TransactionFieldFollowUps(FRun.UnitAdditions, FRun.Converted),
        SpotFollowUps(FRun.NotConverted), std::move(families)})
    FRun.FollowUps.insert(FRun.FollowUps.end(), std::make_move_iterator(found.begin()),
                          std::make_move_iterator(found.end()));
  if (FOptions.RenamePropertiesInCode && FLog.IsOpen())
    FLog.WriteLine(FormatText(TextCodeRenames, {std::to_string(FRun.CodeRenames.size())}));
  // The list's lines are only made for a log that is written.
  if (FRun.FollowUps.empty() || !FLog.IsOpen())
    return;
  FLog.WriteLine(FormatText(TextFollowUps, {std::to_string(FRun.FollowUps.size())}));
  ForEachFollowUpLine(FRun.FollowUps, nullptr,
                      [this](std::string_view line) { FLog.WriteLine(line); });
}

// One undo entry per original (names compared without regard to case): a
// file converted twice in a run keeps its first place in the list. The index
// keeps a run over many files from searching the list for every entry.
void TReplaceJob::SetUndoEntry(const std::string& name, const std::string& backupPath) {
  TStringList& undoList = FRun.UndoList;
  const auto [known, added] = FUndoIndex.try_emplace(UpperCase(name), undoList.Count());
  if (added)
    undoList.Add(name + "=" + backupPath);
  else
    undoList.Put(known->second, name + "=" + backupPath);
}

void TReplaceJob::NoteChangedFile(const std::string& name, const std::string& rel,
                                  TFileWork& work) {
  // Only a file the run replaces gets a line in the undo file: its path, and
  // the backup path made from it, must fit one. Checked before the copy back.
  if (FOptions.MakeBackup && FChangedIndex.count(name) == 0)
    CheckUndoablePath(name, true);
  const auto [known, added] = FChangedIndex.try_emplace(name, FChangedFiles.size());
  if (added)
    FChangedFiles.push_back(
        {name, IsFolderMode() ? rel : ExtractFileName(name), rel, {}, {}, {}, {}});
  TChangedFile& file = FChangedFiles[known->second];
  file.Check = std::move(work.Check);
  // A form converted twice keeps the identity it had when first read: a
  // change between the two reads is a change during the run.
  if (added)
    file.Identity = work.Identity;
  file.ReadAs = std::move(work.ReadAs);
}

// The undo file is written before the first original is replaced, so that
// a copy back cut short can always be undone.
bool TReplaceJob::SaveUndoAndReplace() {
  CheckCancelled();
  if (FProgress != nullptr)
    FProgress->CopyBackStarted();
  std::string undoPath;
  if (FOptions.MakeBackup) {
    undoPath = JoinPath(FOptions.BackupDir, UndoFileName);
    // The record first: an undo file never stands beside an older run's.
    SaveRunRecord(FFileSystem, undoPath, RecordOfRun());
    SaveUndoFile(FFileSystem, undoPath, FRun.UndoList);
    FUndoSaved = true;
    FRun.UndoPath = undoPath;
  }
  const bool result = ReplaceOriginals(FTempDir);
  FCopiedBack = true;
  FCopyBackResult = result;
  if (FOptions.MakeBackup)
    LogQuietly(FormatText(TextBackupFile, {undoPath}));
  return result;
}

// The record of this run: what it will write over each original, the bytes
// each backup holds, the folder it works on and where its backups lie.
TRunRecord TReplaceJob::RecordOfRun() const {
  TRunRecord record;
  record.Written = DescribeOutputs();
  for (const TChangedFile& file : FChangedFiles) {
    TWrittenFile backup = file.ReadAs;
    backup.Path = BackupPathOf(file);
    record.Backups.push_back(std::move(backup));
  }
  if (FChangedFiles.empty())
    return record;  // nothing to restore: an empty record, as ever
  record.Root = ExtractFileDir(JoinPath(BaseFolder(), ""));
  record.Folder = ExtractFileDir(JoinPath(FOptions.BackupDir, ""));
  return record;
}

// What the copy back will write over each original, for the restore to tell
// later edits from the run's own output: measured by the workers as they
// wrote each output.
std::vector<TWrittenFile> TReplaceJob::DescribeOutputs() const {
  std::vector<TWrittenFile> files;
  files.reserve(FChangedFiles.size());
  for (const TChangedFile& file : FChangedFiles)
    files.push_back(file.Check.Written);
  return files;
}

// A file's path below the converted folder. Every file of a folder run is
// found below it; one that is not would be written outside the mirrored tree.
std::string TReplaceJob::RelativeName(const std::string& name) const {
  const std::string base = JoinPath(FOptions.Directory, "");
  if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
    throw EReplaceError(FormatText(TextOutsideFolder, {name, FOptions.Directory}));
  return name.substr(base.size());
}

std::string TReplaceJob::OutputFolder(const std::string& rel) const {
  return JoinPath(FTempDir, ExtractFilePath(rel));
}

}  // namespace migwizard
