// The replace job's last stage, after every file was converted: the checks
// that must pass before an original is touched, the backups, and the copy
// back, which puts the originals already replaced back when one fails.
#include <unordered_set>

#include "engine/BackupNames.h"
#include "engine/BackupRestore.h"
#include "engine/ReplaceJob.h"
#include "rtl/AtomicFile.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/TempFiles.h"

namespace migwizard {

namespace {

const char* const TextReplacingOriginals = "Replacing original files with changed versions";
const char* const TextOriginalNotReplaced = "Failed to replace original file: %s";
const char* const TextBackupFailed = "Failed to copy \"%s\" to the backup file \"%s\". %s";
const char* const TextBackupDiffers =
    "The backup file \"%s\" already exists and differs from \"%s\"; move it away or choose "
    "another backup folder.";
const char* const TextBackupFolderNotReal =
    "\"%s\" in the backup folder is not a folder (a link?); move it away and run again.";
const char* const TextReadOnly = "File \"%s\" is read-only; make it writable and run again.";
const char* const TextFolderReadOnly =
    "Folder \"%s\" is read-only; make it writable and run again.";
const char* const TextCopyBackFailed =
    "Failed to replace original file \"%s\". %s The originals replaced before it were put "
    "back from their backups (undo file \"%s\").";
const char* const TextRollBackIncomplete =
    "Failed to replace original file \"%s\". %s Some originals replaced before it could not "
    "be put back; restore them with the undo file \"%s\".";
const char* const TextStoppedInCopyBack =
    "The run was stopped during the copy back; the originals already replaced were put back "
    "from their backups, so no original file is changed (undo file \"%s\").";
const char* const TextStopIncomplete =
    "The run was stopped during the copy back; some originals already replaced could not be "
    "put back; restore them with the undo file \"%s\".";
const char* const TextStaleTempRemoved = "Removed a temporary file left by an earlier run: %s";
const char* const TextChangedDuringRun =
    "It changed while the run was working (saved by another program?); it was left as it is "
    "and keeps that change. Run again to convert it.";
const char* const TextChangedBeforeBackup =
    "File \"%s\" changed while the run was working (saved by another program?); no original "
    "was replaced. Run again to convert it with that change.";

// Thrown by the last look before an original is replaced.
class EChangedDuringRun : public EInOutError {
 public:
  using EInOutError::EInOutError;
};

}  // namespace

// The steps that write in the tree, left out by a dry run.
bool TReplaceJob::CopyBack() {
  SweepStaleTempFiles();
  WriteBackups();
  return SaveUndoAndReplace();
}

// Every changed original (the file itself, a link's target) and its folder
// must be writable before the first one is replaced.
// The final targets found here serve the sweep of stale temporary files.
void TReplaceJob::CheckOriginalsWritable() {
  std::unordered_set<std::string> folders;
  for (TChangedFile& file : FChangedFiles) {
    file.Target = FinalTarget(FFileSystem, file.Original);
    const std::string& target = file.Target;
    if (target.empty() || FFileSystem.IsReadOnly(target))
      throw EReplaceError(FormatText(TextReadOnly, {file.Original}));
    const std::string folder = ExtractFileDir(target);
    if (folders.insert(folder).second && FFileSystem.IsReadOnly(folder))
      throw EReplaceError(FormatText(TextFolderReadOnly, {folder}));
  }
}

// Temporary files that a killed run left beside the originals this run
// replaces, and in the backup folder, go before new ones are made. Folders
// swept when the run began are not listed again.
void TReplaceJob::SweepStaleTempFiles() {
  std::unordered_set<std::string> folders;
  for (const TChangedFile& file : FChangedFiles)
    folders.insert(ExtractFileDir(file.Target));
  if (FOptions.MakeBackup)
    folders.insert(FOptions.BackupDir);
  for (const std::string& folder : folders) {
    if (FSweptFolders.count(folder) == 0)
      SweepStaleTempFilesOf(folder, FFileSystem.ListFolder(folder));
  }
}

// A project run's units are known before anything is converted: what a
// killed run or restore left beside them goes first.
void TReplaceJob::SweepBesideUnits() {
  std::unordered_set<std::string> folders;
  for (int i = 0; i < FUnits.Count(); ++i)
    folders.insert(ExtractFileDir(FUnits[i]));
  for (const std::string& folder : folders)
    SweepStaleTempFilesOf(folder, FFileSystem.ListFolder(folder));
}

void TReplaceJob::SweepStaleTempFilesOf(const std::string& folder,
                                        const std::vector<TFolderEntry>& entries) {
  if (FOptions.DryRun)
    return;
  FSweptFolders.insert(folder);
  for (const std::string& path : migwizard::SweepStaleTempFiles(FFileSystem, folder, entries))
    FLog.WriteLine(FormatText(TextStaleTempRemoved, {path}));
}

void TReplaceJob::WriteBackups() {
  if (!FOptions.MakeBackup)
    return;
  for (const TChangedFile& file : FChangedFiles)
    BackupFile(file);
}

std::string TReplaceJob::BackupPathOf(const TChangedFile& file) const {
  if (IsFolderMode())
    return BackupFileName(JoinPath(FOptions.BackupDir, file.Rel));
  return JoinPath(FOptions.BackupDir, ExtractFileName(BackupFileName(file.Original)));
}

// Copies the original, still unchanged, to a new backup file (or links it:
// the copy back replaces an original whole, never writing into it). A backup that
// exists already is kept when it holds the same bytes and is otherwise never
// overwritten: it may be the only copy of an earlier original. The new file
// is made first, since making it never replaces a name that is taken; only
// when that fails is the name looked at.
void TReplaceJob::BackupFile(const TChangedFile& file) {
  const std::string backupPath = BackupPathOf(file);
  if (!StillAsRead(file))
    throw EReplaceError(FormatText(TextChangedBeforeBackup, {file.Original}));
  if (IsFolderMode())
    CreateBackupSubfolders(ExtractFilePath(file.Rel));
  if (FFileSystem.CopyOrLinkFile(file.Original, backupPath)) {
    FNewBackups.push_back(backupPath);
  } else if (FFileSystem.KindOf(backupPath) != TFileKind::fkNone) {
    if (FFileSystem.KindOf(backupPath) != TFileKind::fkRegular ||
        FFileSystem.ReadFile(backupPath) != FFileSystem.ReadFile(file.Original))
      throw EReplaceError(FormatText(TextBackupDiffers, {backupPath, file.Original}));
  } else {
    throw EReplaceError(
        FormatText(TextBackupFailed, {file.Original, backupPath, FFileSystem.LastError()}));
  }
  // The backup must hold what was converted: a save during the copy would
  // leave it holding something else.
  if (!StillAsRead(file))
    throw EReplaceError(FormatText(TextChangedBeforeBackup, {file.Original}));
  SetUndoEntry(file.Original, backupPath);
}

bool TReplaceJob::StillAsRead(const TChangedFile& file) const {
  return file.Identity && FFileSystem.IdentityOf(file.Original) == file.Identity;
}

// Creates the subfolders of a folder run's backup tree, each a real folder:
// a link planted there would take the backup outside the backup folder. Each
// one is made and checked once in a run, however many backups it holds.
void TReplaceJob::CreateBackupSubfolders(const std::string& relFolder) {
  for (const std::string& folder : FolderLevels(FOptions.BackupDir, relFolder)) {
    if (!FBackupFolders.insert(folder).second)
      continue;
    FFileSystem.CreateFolder(folder);
    if (FFileSystem.KindOf(folder) != TFileKind::fkFolder)
      throw EReplaceError(FormatText(TextBackupFolderNotReal, {folder}));
  }
}

// A run that fails before its undo file exists takes its new backups away
// again: nothing refers to them.
void TReplaceJob::DeleteNewBackups() {
  if (FUndoSaved)
    return;
  for (const std::string& path : FNewBackups)
    FFileSystem.DeleteFile(path);
  FNewBackups.clear();
}

bool TReplaceJob::ReplaceOriginals(const std::string& tempDir) {
  if (FRun.ChangeCount > 0)
    FLog.WriteLine(TextReplacingOriginals);
  // What the conversion logged is on disk before the first original is
  // touched, whatever happens to the process afterwards.
  FLog.Flush();
  ReportPhase(TJobPhase::jpCopyBack, static_cast<int>(FChangedFiles.size()));
  bool result = true;
  for (std::size_t i = 0; i < FChangedFiles.size(); ++i) {
    if (FOptions.MakeBackup && FProgress != nullptr && FProgress->StopRequested())
      StopCopyBack(i);
    const TChangedFile& file = FChangedFiles[i];
    if (FProgress != nullptr)
      FProgress->CopyBackFile(file.Original);
    std::string reason;
    if (ReplaceOriginal(file, tempDir, reason))
      continue;
    result = false;
    if (FOptions.MakeBackup)
      FailCopyBack(i, reason);
    // Without backups nothing can be put back: the file stays as it is.
    LogQuietly(FormatText(TextOriginalNotReplaced, {file.Original}));
    LogQuietly(reason);
  }
  return result;
}

// The first `failed` originals were replaced and the next could not be: they
// are put back before anything else (the log may be what failed), then the
// log is told if it can be, and the run stops naming the undo file.
void TReplaceJob::FailCopyBack(std::size_t failed, const std::string& reason) {
  const std::string& original = FChangedFiles[failed].Original;
  const std::vector<std::string> notPutBack = RollBack(failed);
  LogQuietly(FormatText(TextOriginalNotReplaced, {original}));
  for (const std::string& path : notPutBack)
    LogQuietly(FormatText(TextOriginalNotReplaced, {path}));
  if (notPutBack.empty()) {
    MarkRolledBack();
    throw EReplaceError(FormatText(TextCopyBackFailed, {original, reason, FRun.UndoPath}));
  }
  throw EReplaceError(FormatText(TextRollBackIncomplete, {original, reason, FRun.UndoPath}));
}

// Every original is back as it was (or was never replaced): the record says
// so, so that the next run makes way for this one even where a file that
// changed meanwhile no longer equals its backup. Best effort: unmarked, the
// next run compares contents as before.
void TReplaceJob::MarkRolledBack() noexcept {
  try {
    TRunRecord record = LoadRunRecord(FFileSystem, FRun.UndoPath);
    record.Restored = true;
    SaveRunRecord(FFileSystem, FRun.UndoPath, record);
  } catch (...) {
    // the run's own message says what happened
  }
}

// A stop asked for during the copy back: the first `replaced` originals are
// put back from their backups, as when the next one could not be replaced.
void TReplaceJob::StopCopyBack(std::size_t replaced) {
  const std::vector<std::string> notPutBack = RollBack(replaced);
  if (notPutBack.empty())
    MarkRolledBack();
  for (const std::string& path : notPutBack)
    LogQuietly(FormatText(TextOriginalNotReplaced, {path}));
  const std::string text = notPutBack.empty() ? FormatText(TextStoppedInCopyBack, {FRun.UndoPath})
                                              : FormatText(TextStopIncomplete, {FRun.UndoPath});
  LogQuietly(text);
  throw EReplaceCancelled(text);
}

// Replaces one original with its converted version, unless it changed since
// it was read: looked at last just before the rename. False with the reason
// when it was not replaced.
bool TReplaceJob::ReplaceOriginal(const TChangedFile& file, const std::string& tempDir,
                                  std::string& reason) {
  const TLastLook unchanged = [&] {
    if (!StillAsRead(file))
      throw EChangedDuringRun(TextChangedDuringRun);
  };
  try {
    // The converted file is not needed after this: moving it saves a copy.
    if (MoveFileOver(FFileSystem, JoinPath(tempDir, file.Output), file.Original, unchanged))
      return true;
    reason = FFileSystem.LastError() + ".";
  } catch (const EChangedDuringRun& changed) {
    reason = changed.Message();
  }
  return false;
}

// Puts the first `replaced` originals back from their backups; the ones
// that could not be put back.
std::vector<std::string> TReplaceJob::RollBack(std::size_t replaced) {
  std::vector<std::string> failed;
  for (std::size_t i = 0; i < replaced; ++i) {
    const TChangedFile& file = FChangedFiles[i];
    if (!ReplaceFileAtomically(FFileSystem, BackupPathOf(file), file.Original))
      failed.push_back(file.Original);
  }
  return failed;
}

// A log line that must not stand in the way: once originals are replaced, a
// log that cannot be written (a full disk) never stops what protects them.
void TReplaceJob::LogQuietly(const std::string& line) noexcept {
  try {
    FLog.WriteLine(line);
  } catch (...) {
    // the run's own message says what happened
  }
}

}  // namespace migwizard
