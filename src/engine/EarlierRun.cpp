#include "engine/EarlierRun.h"

#include <filesystem>
#include <optional>

#include "engine/BackupRestore.h"
#include "engine/FileUtils.h"
#include "engine/WrittenFiles.h"
#include "rtl/Exceptions.h"

namespace migwizard {

namespace {

struct TUndoEntry {
  std::string Original;
  std::string Backup;
};

std::vector<TUndoEntry> ReadEntries(TFileSystem& fs, const std::string& undoPath) {
  TStringList lines;
  LoadUndoFile(fs, undoPath, lines);
  std::vector<TUndoEntry> entries;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    const auto eq = line.find('=');
    if (eq == std::string::npos)
      entries.push_back({line, std::string()});
    else
      entries.push_back({line.substr(0, eq), line.substr(eq + 1)});
  }
  return entries;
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

bool LiesBelow(const std::string& path, const std::string& folder) {
  const auto normal = std::filesystem::path(path).lexically_normal();
  const auto base = std::filesystem::path(folder).lexically_normal();
  const auto rel = normal.lexically_relative(base);
  return !rel.empty() && *rel.begin() != "..";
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
    if (LiesBelow(entry.Backup, folder) && fs.KindOf(entry.Backup) == TFileKind::fkRegular)
      fs.DeleteFile(entry.Backup);
  }
}

}  // namespace migwizard
