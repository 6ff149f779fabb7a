#include "engine/CopyBack.h"

#include "engine/BackupNames.h"
#include "engine/BackupRestore.h"
#include "engine/FolderLevels.h"
#include "engine/ReplaceErrors.h"
#include "engine/RunProgress.h"
#include "rtl/AtomicFile.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextBackupFile = "Backup file: %s";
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

TCopyBack::TCopyBack(const TCopyBackInputs& inputs, TRunResult& result)
    : FFiles(inputs.Files),
      FMakeBackup(inputs.MakeBackup),
      FBackupDir(inputs.BackupDir),
      FMirrorTree(inputs.MirrorTree),
      FRoot(inputs.Root),
      FTempDir(inputs.TempDir),
      FFileSystem(inputs.FileSystem),
      FLog(inputs.Log),
      FProgress(inputs.Progress),
      FSweep(inputs.Sweep),
      FResult(result) {}

// The final targets found here serve the sweep of stale temporary files.
void TCopyBack::CheckOriginalsWritable() {
  std::unordered_set<std::string> folders;
  for (TChangedFile& file : FFiles) {
    file.Target = IsOwnTarget(file) ? file.Original : FinalTarget(FFileSystem, file.Original);
    const std::string& target = file.Target;
    if (target.empty() || IsReadOnly(file))
      throw EReplaceError(FormatText(TextReadOnly, {file.Original}));
    const std::string folder = ExtractFileDir(target);
    if (folders.insert(folder).second && FFileSystem.IsReadOnly(folder))
      throw EReplaceError(FormatText(TextFolderReadOnly, {folder}));
  }
}

// An original that was no link when read is its own target: what it is now
// is looked at just before it is replaced, without following links, and a
// link found there then is a change during the run.
bool TCopyBack::IsOwnTarget(const TChangedFile& file) {
  return !file.ReadThroughLink && file.Identity && file.Permissions;
}

// The permission bits read with the original answer for it unless the
// system must be asked.
bool TCopyBack::IsReadOnly(const TChangedFile& file) const {
  if (IsOwnTarget(file))
    return FFileSystem.IsReadOnlyWith(file.Target, *file.Permissions);
  return FFileSystem.IsReadOnly(file.Target);
}

bool TCopyBack::Run() {
  TScopeExit deleteNewBackups([this] { DeleteNewBackups(); });
  SweepStaleTempFiles();
  WriteBackups();
  const bool result = SaveUndoAndReplace();
  deleteNewBackups.Release();
  return result;
}

// Temporary files that a killed run left beside the originals this run
// replaces, and in the backup folder, go before new ones are made. Folders
// swept when the run began are not listed again.
void TCopyBack::SweepStaleTempFiles() {
  std::unordered_set<std::string> folders;
  for (const TChangedFile& file : FFiles)
    folders.insert(ExtractFileDir(file.Target));
  if (FMakeBackup)
    folders.insert(FBackupDir);
  FSweep.SweepFolders(folders);
}

void TCopyBack::WriteBackups() {
  if (!FMakeBackup)
    return;
  for (const TChangedFile& file : FFiles)
    BackupFile(file);
}

std::string TCopyBack::BackupPathOf(const TChangedFile& file) const {
  if (FMirrorTree)
    return BackupFileName(JoinPath(FBackupDir, file.Rel));
  return JoinPath(FBackupDir, ExtractFileName(BackupFileName(file.Original)));
}

// Copies the original, still unchanged, to a new backup file (or links it:
// the copy back replaces an original whole, never writing into it). A backup that
// exists already is kept when it holds the same bytes and is otherwise never
// overwritten: it may be the only copy of an earlier original. The new file
// is made first, since making it never replaces a name that is taken; only
// when that fails is the name looked at.
void TCopyBack::BackupFile(const TChangedFile& file) {
  const std::string backupPath = BackupPathOf(file);
  if (LinkBackup(file, backupPath))
    return;
  if (!StillAsRead(file))
    throw EReplaceError(FormatText(TextChangedBeforeBackup, {file.Original}));
  if (FMirrorTree)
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

// The usual backup, in one go: a second link to an original that is its own
// target, made only while it is still the file read (which the new name
// shows). False when it could not be made so; BackupFile then goes the
// general way, which says why.
bool TCopyBack::LinkBackup(const TChangedFile& file, const std::string& backupPath) {
  if (!IsOwnTarget(file))
    return false;
  if (FMirrorTree)
    CreateBackupSubfolders(ExtractFilePath(file.Rel));
  if (!FFileSystem.LinkUnchanged(file.Original, backupPath, *file.Identity))
    return false;
  FNewBackups.push_back(backupPath);
  SetUndoEntry(file.Original, backupPath);
  return true;
}

bool TCopyBack::StillAsRead(const TChangedFile& file) const {
  return file.Identity && FFileSystem.IdentityOf(file.Original) == file.Identity;
}

// Creates the subfolders of a folder run's backup tree, each a real folder:
// a link planted there would take the backup outside the backup folder. Each
// one is made and checked once in a run, however many backups it holds.
void TCopyBack::CreateBackupSubfolders(const std::string& relFolder) {
  for (const std::string& folder : FolderLevels(FBackupDir, relFolder)) {
    if (!FBackupFolders.insert(folder).second)
      continue;
    // A folder just made is a real one; one that was there is looked at.
    if (FFileSystem.CreateFolder(folder) != TCreateFolderResult::crCreated &&
        FFileSystem.KindOf(folder) != TFileKind::fkFolder)
      throw EReplaceError(FormatText(TextBackupFolderNotReal, {folder}));
  }
}

// One undo entry per original (names compared without regard to case): a
// file converted twice in a run keeps its first place in the list. The index
// keeps a run over many files from searching the list for every entry.
void TCopyBack::SetUndoEntry(const std::string& name, const std::string& backupPath) {
  TStringList& undoList = FResult.UndoList;
  const auto [known, added] = FUndoIndex.try_emplace(UpperCase(name), undoList.Count());
  if (added)
    undoList.Add(name + "=" + backupPath);
  else
    undoList.Put(known->second, name + "=" + backupPath);
}

// A copy back that fails before its undo file exists takes its new backups
// away again: nothing refers to them.
void TCopyBack::DeleteNewBackups() {
  if (FUndoSaved)
    return;
  for (const std::string& path : FNewBackups)
    FFileSystem.DeleteFile(path);
  FNewBackups.clear();
}

// The undo file is written before the first original is replaced, so that
// a copy back cut short can always be undone.
bool TCopyBack::SaveUndoAndReplace() {
  CheckCancelled(FProgress, FLog);
  if (FProgress != nullptr)
    FProgress->CopyBackStarted();
  std::string undoPath;
  if (FMakeBackup) {
    undoPath = JoinPath(FBackupDir, UndoFileName);
    // The record first: an undo file never stands beside an older run's.
    SaveRunRecord(FFileSystem, undoPath, RecordOfRun());
    SaveUndoFile(FFileSystem, undoPath, FResult.UndoList);
    FUndoSaved = true;
    FResult.UndoPath = undoPath;
  }
  const bool result = ReplaceOriginals();
  if (FMakeBackup)
    LogQuietly(FormatText(TextBackupFile, {undoPath}));
  return result;
}

// The record of this run: what it will write over each original, the bytes
// each backup holds, the folder it works on and where its backups lie.
TRunRecord TCopyBack::RecordOfRun() const {
  TRunRecord record;
  record.Written = DescribeOutputs();
  for (const TChangedFile& file : FFiles) {
    TWrittenFile backup = file.ReadAs;
    backup.Path = BackupPathOf(file);
    record.Backups.push_back(std::move(backup));
  }
  if (FFiles.empty())
    return record;  // nothing to restore: an empty record, as ever
  record.Root = ExtractFileDir(JoinPath(FRoot, ""));
  record.Folder = ExtractFileDir(JoinPath(FBackupDir, ""));
  return record;
}

// What the copy back will write over each original, for the restore to tell
// later edits from the run's own output: measured by the workers as they
// wrote each output.
std::vector<TWrittenFile> TCopyBack::DescribeOutputs() const {
  std::vector<TWrittenFile> files;
  files.reserve(FFiles.size());
  for (const TChangedFile& file : FFiles)
    files.push_back(file.Check.Written);
  return files;
}

// Replaces each changed original with its converted version. With backups,
// a failure puts back the originals already replaced and throws
// EReplaceError naming the file and the reason; without them, it is logged
// and the result is false.
bool TCopyBack::ReplaceOriginals() {
  if (FResult.ChangeCount > 0)
    FLog.WriteLine(TextReplacingOriginals);
  // What the conversion logged is on disk before the first original is
  // touched, whatever happens to the process afterwards.
  FLog.Flush();
  ReportPhase(FProgress, TJobPhase::jpCopyBack, static_cast<int>(FFiles.size()));
  bool result = true;
  for (std::size_t i = 0; i < FFiles.size(); ++i) {
    if (FMakeBackup && FProgress != nullptr && FProgress->StopRequested())
      StopCopyBack(i);
    const TChangedFile& file = FFiles[i];
    if (FProgress != nullptr)
      FProgress->CopyBackFile(file.Original);
    std::string reason;
    if (ReplaceOriginal(file, reason))
      continue;
    result = false;
    if (FMakeBackup)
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
void TCopyBack::FailCopyBack(std::size_t failed, const std::string& reason) {
  const std::string& original = FFiles[failed].Original;
  const std::vector<std::string> notPutBack = RollBack(failed);
  LogQuietly(FormatText(TextOriginalNotReplaced, {original}));
  for (const std::string& path : notPutBack)
    LogQuietly(FormatText(TextOriginalNotReplaced, {path}));
  if (notPutBack.empty()) {
    MarkRolledBack();
    throw EReplaceError(FormatText(TextCopyBackFailed, {original, reason, FResult.UndoPath}));
  }
  throw EReplaceError(FormatText(TextRollBackIncomplete, {original, reason, FResult.UndoPath}));
}

// Every original is back as it was (or was never replaced): the record says
// so, so that the next run makes way for this one even where a file that
// changed meanwhile no longer equals its backup. Best effort: unmarked, the
// next run compares contents as before.
void TCopyBack::MarkRolledBack() noexcept {
  try {
    TRunRecord record = LoadRunRecord(FFileSystem, FResult.UndoPath);
    record.Restored = true;
    SaveRunRecord(FFileSystem, FResult.UndoPath, record);
  } catch (...) {
    // the run's own message says what happened
  }
}

// A stop asked for during the copy back: the first `replaced` originals are
// put back from their backups, as when the next one could not be replaced.
void TCopyBack::StopCopyBack(std::size_t replaced) {
  const std::vector<std::string> notPutBack = RollBack(replaced);
  if (notPutBack.empty())
    MarkRolledBack();
  for (const std::string& path : notPutBack)
    LogQuietly(FormatText(TextOriginalNotReplaced, {path}));
  const std::string text = notPutBack.empty()
                               ? FormatText(TextStoppedInCopyBack, {FResult.UndoPath})
                               : FormatText(TextStopIncomplete, {FResult.UndoPath});
  LogQuietly(text);
  throw EReplaceCancelled(text);
}

// Replaces one original with its converted version, unless it changed since
// it was read: looked at last just before the rename. False with the reason
// when it was not replaced.
bool TCopyBack::ReplaceOriginal(const TChangedFile& file, std::string& reason) {
  if (IsOwnTarget(file)) {
    switch (RenameOverOwnTarget(file)) {
      case TRenamed::rnDone:
        return true;
      case TRenamed::rnChanged:
        reason = TextChangedDuringRun;
        return false;
      case TRenamed::rnFailed:
        break;  // the general way tries again, copying across volumes
    }
  }
  const TLastLook unchanged = [&] {
    if (!StillAsRead(file))
      throw EChangedDuringRun(TextChangedDuringRun);
  };
  try {
    // The converted file is not needed after this: moving it saves a copy.
    if (MoveFileOver(FFileSystem, JoinPath(FTempDir, file.Output), file.Original, unchanged))
      return true;
    reason = FFileSystem.LastError() + ".";
  } catch (const EChangedDuringRun& changed) {
    reason = changed.Message();
  }
  return false;
}

// The usual replacing, with one look at the original: still the regular
// file read (a link there now is a change), whose permission bits the
// converted version gets unless it was given them as it was written.
TCopyBack::TRenamed TCopyBack::RenameOverOwnTarget(const TChangedFile& file) {
  const TFileStatus now = FFileSystem.StatusOf(file.Original);
  if (now.Kind != TFileKind::fkRegular || now.Identity != file.Identity)
    return TRenamed::rnChanged;
  const std::string converted = JoinPath(FTempDir, file.Output);
  if (now.Permissions && now.Permissions != file.Permissions)
    FFileSystem.SetPermissions(converted, *now.Permissions);
  return FFileSystem.RenameOver(converted, file.Original) ? TRenamed::rnDone : TRenamed::rnFailed;
}

// Puts the first `replaced` originals back from their backups; the ones
// that could not be put back.
std::vector<std::string> TCopyBack::RollBack(std::size_t replaced) {
  std::vector<std::string> failed;
  for (std::size_t i = 0; i < replaced; ++i) {
    const TChangedFile& file = FFiles[i];
    if (!ReplaceFileAtomically(FFileSystem, BackupPathOf(file), file.Original))
      failed.push_back(file.Original);
  }
  return failed;
}

// A log line that must not stand in the way: once originals are replaced, a
// log that cannot be written (a full disk) never stops what protects them.
void TCopyBack::LogQuietly(const std::string& line) noexcept {
  try {
    FLog.WriteLine(line);
  } catch (...) {
    // the run's own message says what happened
  }
}

}  // namespace migwizard
