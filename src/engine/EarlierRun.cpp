#include "engine/EarlierRun.h"

#include <filesystem>
#include <optional>

#include "engine/BackupRestore.h"
#include "engine/WrittenFiles.h"
#include "rtl/Exceptions.h"
#include "rtl/FileKind.h"
#include "rtl/PathUtils.h"

namespace migwizard {

namespace {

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

bool HoldsItsBackup(TFileSystem& fs, const TUndoEntry& entry) {
  if (entry.Backup.empty())
    return false;
  const auto backup = ReadIfRegular(fs, entry.Backup);
  const auto original = ReadIfRegular(fs, entry.Original);
  return backup && original && *backup == *original;
}

}  // namespace

TEarlierRun InspectEarlierRun(TFileSystem& fs, const std::string& undoPath) {
  const TFileKind kind = fs.KindOf(undoPath);
  if (kind == TFileKind::fkNone)
    return TEarlierRun::erNone;
  if (kind != TFileKind::fkRegular)
    return TEarlierRun::erPending;
  for (const TUndoEntry& entry : ReadEntries(fs, undoPath)) {
    if (!HoldsItsBackup(fs, entry))
      return TEarlierRun::erPending;
  }
  return TEarlierRun::erRestored;
}

void ClearRestoredRun(TFileSystem& fs, const std::string& undoPath) {
  const std::vector<TUndoEntry> entries = ReadEntries(fs, undoPath);
  // The undo file goes first: a run cut short here leaves spare backups,
  // never an undo file that names missing ones.
  fs.DeleteFile(undoPath);
  fs.DeleteFile(WrittenFilesPath(undoPath));
  const std::string folder = ExtractFileDir(undoPath);
  for (const TUndoEntry& entry : entries) {
    if (LiesInsideFolder(entry.Backup, folder) && fs.KindOf(entry.Backup) == TFileKind::fkRegular)
      fs.DeleteFile(entry.Backup);
  }
}

}  // namespace migwizard
