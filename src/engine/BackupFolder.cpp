#include "engine/BackupFolder.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/BackupRestore.h"
#include "engine/Checklist.h"
#include "engine/EarlierRun.h"
#include "engine/ReplaceErrors.h"
#include "engine/RunFolderLock.h"
#include "engine/SourceChecks.h"
#include "rtl/FolderUtils.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextCreatingBackupFolder = "Creating backup folder";
const char* const TextCannotCreateBackupFolder = "Cannot create the backup folder \"%s\". %s";
const char* const TextFileInTheWay = "Something that is not a folder has that name.";
const char* const TextEarlierRun =
    "The backup folder already holds the undo file \"%s\" of an earlier run whose originals "
    "were not restored. Restore it first from \"%s\", or choose another backup folder.";
const char* const TextEarlierRunDry =
    "The backup folder already holds the undo file \"%s\" of an earlier run whose originals "
    "were not restored: a run that is not a dry run would stop here. Restore it first from "
    "\"%s\", or choose another backup folder.";
const char* const TextClearingEarlierRun = "Removing the restored earlier run: %s";
const char* const TextChecklistInTheWay =
    "The backup folder holds \"%s\" but no undo file; remove it or choose another backup "
    "folder.";

}  // namespace

TBackupFolder::TBackupFolder(const TReplaceOptions& options, std::string baseFolder,
                             TFileSystem& fileSystem, TLogWriter& log,
                             std::vector<std::string>& warnings)
    : FOptions(options),
      FBaseFolder(std::move(baseFolder)),
      FFileSystem(fileSystem),
      FLog(log),
      FWarnings(warnings) {}

void TBackupFolder::LockIfExists() {
  if (FOptions.MakeBackup && FFileSystem.FolderExists(FOptions.BackupDir))
    Lock();
}

void TBackupFolder::Lock() {
  if (FLock != nullptr)
    return;
  std::error_code ec;
  if (std::filesystem::equivalent(FBaseFolder, FOptions.BackupDir, ec))
    return;  // the folder's own lock covers it
  FLock = LockRunFolder(FFileSystem, FOptions.BackupDir);
}

// The backups that making way would delete are found here too, so that an
// undo file naming anything that is not provably its run's own stops the run
// before it writes anything.
void TBackupFolder::CheckEarlierRun() {
  if (!FOptions.MakeBackup)
    return;
  const std::string undoPath = JoinPath(FOptions.BackupDir, UndoFileName);
  switch (InspectEarlierRun(FFileSystem, undoPath)) {
    case TEarlierRun::erNone:
      FClearEarlierRun = false;
      return CheckNoChecklist();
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

// The run's checklist is created beside its undo file: a file of that name
// without an undo file is no run's of this tool, and stays as it is.
void TBackupFolder::CheckNoChecklist() {
  const std::string path = ChecklistPath(FOptions.BackupDir);
  if (!FOptions.DryRun && FFileSystem.KindOf(path) != TFileKind::fkNone)
    throw EReplaceError(FormatText(TextChecklistInTheWay, {path}));
}

// A dry run writes nothing, so an earlier run in its way only earns a
// warning: the real run would stop there.
void TBackupFolder::WarnOfEarlierRun(const std::string& undoPath) {
  FClearEarlierRun = false;
  FWarnings.push_back(FormatText(TextEarlierRunDry, {undoPath, undoPath}));
}

void TBackupFolder::MakeWayForEarlierRun() {
  if (!FClearEarlierRun || FOptions.DryRun)
    return;
  const std::string undoPath = JoinPath(FOptions.BackupDir, UndoFileName);
  FLog.WriteLine(FormatText(TextClearingEarlierRun, {undoPath}));
  ClearRestoredRun(FFileSystem, undoPath, FEarlierBackups);
}

void TBackupFolder::Create() {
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
    Narrow();
  // A backup folder made just now was not locked when the earlier run was
  // looked for: another run may have made it meanwhile. Looked at again
  // under the lock, an undo file it wrote stops this run.
  const bool lockedBefore = FLock != nullptr;
  Lock();
  if (!lockedBefore && FLock != nullptr)
    CheckEarlierRun();
}

// A new backup folder is no more open than the folder it backs up: the
// backups of private files stay private.
void TBackupFolder::Narrow() {
  const auto base = FFileSystem.GetPermissions(ExtractFileDir(JoinPath(FBaseFolder, "")));
  const auto own = FFileSystem.GetPermissions(FOptions.BackupDir);
  if (base && own && (*own & ~*base) != TFilePermissions::none)
    FFileSystem.SetPermissions(FOptions.BackupDir, *own & *base);
}

}  // namespace migwizard
