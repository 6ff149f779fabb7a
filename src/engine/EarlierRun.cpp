#include "engine/EarlierRun.h"

#include <optional>
#include <unordered_map>

#include "engine/BackupRestore.h"
#include "engine/Checklist.h"
#include "engine/RecordedPaths.h"
#include "engine/WrittenFiles.h"
#include "rtl/FileKind.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextNotOwnBackup =
    "The backup folder holds the undo file \"%s\" of an earlier run, but \"%s\", which it names "
    "as a backup, %s; nothing was deleted. Move that undo file away, or choose another backup "
    "folder.";

std::vector<TUndoEntry> ReadEntries(TFileSystem& fs, const std::string& undoPath) {
  TStringList lines;
  LoadUndoFile(fs, undoPath, lines);
  return UndoEntries(lines);
}

std::optional<std::string> ReadIfRegular(TFileSystem& fs, const std::string& path) {
  try {
    return fs.ReadFile(path);
  } catch (const EInOutError&) {
    return std::nullopt;
  }
}

bool HoldsItsBackup(TFileSystem& fs, const TUndoEntry& entry, const TRecordedPaths& paths) {
  if (entry.Backup.empty())
    return false;
  const auto backup = ReadIfRegular(fs, paths.Now(entry.Backup));
  const auto original = ReadIfRegular(fs, paths.Now(entry.Original));
  return backup && original && *backup == *original;
}

// A backup's name as the run gives it: the original's extension behind "~".
bool HasBackupName(const std::string& path) {
  return ExtractFileExt(ExtractFileName(path)).rfind(".~", 0) == 0;
}

// Why `backup` is not provably the earlier run's own, or nothing.
std::optional<std::string> NotOwnBackup(TFileSystem& fs, const std::string& backup,
                                        const std::string& folder, const TWrittenFile* recorded) {
  if (recorded == nullptr)
    return "is not named by that run's record";
  if (!LiesInsideFolder(backup, folder))
    return "lies outside the backup folder";
  if (fs.KindOf(backup) != TFileKind::fkRegular)
    return "is not a regular file";
  if (!HasBackupName(backup))
    return "does not have a backup's name";
  const auto bytes = ReadIfRegular(fs, backup);
  if (!bytes || DescribeWrittenFile(recorded->Path, *bytes) != *recorded)
    return "no longer holds what that run backed up";
  return std::nullopt;
}

}  // namespace

TEarlierRun InspectEarlierRun(TFileSystem& fs, const std::string& undoPath) {
  const TFileKind kind = fs.KindOf(undoPath);
  if (kind == TFileKind::fkNone)
    return TEarlierRun::erNone;
  if (kind != TFileKind::fkRegular)
    return TEarlierRun::erPending;
  const TRunRecord record = LoadRunRecord(fs, undoPath);
  if (record.Restored)
    return TEarlierRun::erRestored;
  const TRecordedPaths paths(undoPath, record);
  for (const TUndoEntry& entry : ReadEntries(fs, undoPath)) {
    if (!HoldsItsBackup(fs, entry, paths))
      return TEarlierRun::erPending;
  }
  return TEarlierRun::erRestored;
}

std::vector<std::string> BackupsToClear(TFileSystem& fs, const std::string& undoPath) {
  const TRunRecord record = LoadRunRecord(fs, undoPath);
  const TRecordedPaths paths(undoPath, record);
  std::unordered_map<std::string, TWrittenFile> recorded;
  for (const TWrittenFile& backup : record.Backups)
    recorded.emplace(paths.Now(backup.Path), backup);
  const std::string folder = ExtractFileDir(undoPath);
  std::vector<std::string> backups;
  for (const TUndoEntry& entry : ReadEntries(fs, undoPath)) {
    const std::string backup = paths.Now(entry.Backup);
    if (backup.empty() || fs.KindOf(backup) == TFileKind::fkNone)
      continue;  // nothing there to delete
    const auto found = recorded.find(backup);
    TWrittenFile expected = found == recorded.end() ? TWrittenFile{} : found->second;
    expected.Path = backup;
    if (auto why = NotOwnBackup(fs, backup, folder, found == recorded.end() ? nullptr : &expected))
      throw EEarlierRunError(FormatText(TextNotOwnBackup, {undoPath, Shortened(backup), *why}));
    backups.push_back(backup);
  }
  return backups;
}

void ClearRestoredRun(TFileSystem& fs, const std::string& undoPath,
                      const std::vector<std::string>& backups) {
  // The undo file goes first: a run cut short here leaves spare backups,
  // never an undo file that names missing ones.
  fs.DeleteFile(undoPath);
  fs.DeleteFile(WrittenFilesPath(undoPath));
  // Its checklist goes with it (a link there is removed, never followed).
  fs.DeleteFile(ChecklistPath(ExtractFileDir(undoPath)));
  for (const std::string& backup : backups)
    fs.DeleteFile(backup);
}

}  // namespace migwizard
