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
    "another backup folder (--backup-dir).";
const char* const TextBackupFolderNotReal =
    "\"%s\" in the backup folder is not a folder (a link?); move it away and run again.";
const char* const TextReadOnly = "File \"%s\" is read-only; make it writable and run again.";
const char* const TextFolderReadOnly =
    "Folder \"%s\" is read-only; make it writable and run again.";
const char* const TextCopyBackFailed =
    "Failed to replace original file \"%s\". %s The originals replaced before it were put "
    "back from their backups.";
const char* const TextRollBackIncomplete =
    "Failed to replace original file \"%s\". %s Some originals replaced before it could not "
    "be put back; restore them with the undo file \"%s\".";
const char* const TextStaleTempRemoved = "Removed a temporary file left by an earlier run: %s";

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
// replaces, and in the backup folder, go before new ones are made.
void TReplaceJob::SweepStaleTempFiles() {
  std::unordered_set<std::string> folders;
  for (const TChangedFile& file : FChangedFiles)
    folders.insert(ExtractFileDir(file.Target));
  if (FOptions.MakeBackup)
    folders.insert(FOptions.BackupDir);
  for (const std::string& folder : folders) {
    for (const std::string& path :
         migwizard::SweepStaleTempFiles(FFileSystem, folder, FFileSystem.ListFolder(folder)))
      FLog.WriteLine(FormatText(TextStaleTempRemoved, {path}));
  }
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
  SetUndoEntry(file.Original, backupPath);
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
  ReportPhase(TJobPhase::jpCopyBack, static_cast<int>(FChangedFiles.size()));
  bool result = true;
  for (std::size_t i = 0; i < FChangedFiles.size(); ++i) {
    const TChangedFile& file = FChangedFiles[i];
    if (FProgress != nullptr)
      FProgress->CopyBackFile(file.Original);
    if (ReplaceOriginal(file, tempDir))
      continue;
    const std::string reason = FFileSystem.LastError();
    FLog.WriteLine(FormatText(TextOriginalNotReplaced, {file.Original}));
    result = false;
    if (FOptions.MakeBackup) {
      if (RollBack(i))
        throw EReplaceError(FormatText(TextCopyBackFailed, {file.Original, reason + "."}));
      throw EReplaceError(
          FormatText(TextRollBackIncomplete, {file.Original, reason + ".", FRun.UndoPath}));
    }
  }
  return result;
}

bool TReplaceJob::ReplaceOriginal(const TChangedFile& file, const std::string& tempDir) {
  // The converted file is not needed after this: moving it saves a copy.
  return MoveFileOver(FFileSystem, JoinPath(tempDir, file.Output), file.Original);
}

// Puts the first `replaced` originals back from their backups; false when
// any of them could not be put back.
bool TReplaceJob::RollBack(std::size_t replaced) {
  bool result = true;
  for (std::size_t i = 0; i < replaced; ++i) {
    const TChangedFile& file = FChangedFiles[i];
    if (!ReplaceFileAtomically(FFileSystem, BackupPathOf(file), file.Original)) {
      FLog.WriteLine(FormatText(TextOriginalNotReplaced, {file.Original}));
      result = false;
    }
  }
  return result;
}

}  // namespace migwizard
