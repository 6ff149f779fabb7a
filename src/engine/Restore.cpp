#include "engine/Restore.h"

#include <filesystem>
#include <optional>
#include <unordered_map>

#include "engine/BackupRestore.h"
#include "engine/WrittenFiles.h"
#include "rtl/AtomicFile.h"
#include "rtl/Exceptions.h"
#include "rtl/FileKind.h"
#include "rtl/FileSystem.h"

namespace migwizard {

namespace {

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

// Why a backup cannot be copied back, or nothing when it can.
std::optional<std::string> BackupRefusal(TFileSystem& fileSystem, const std::string& backup,
                                         const std::string& undoFolder) {
  if (backup.empty())
    return "the undo file names no backup for it";
  const TFileKind kind = fileSystem.KindOf(backup);
  if (kind == TFileKind::fkLink)
    return "its backup " + Quoted(backup) + " is a symbolic link";
  if (!LiesInsideFolder(backup, undoFolder))
    return "its backup " + Quoted(backup) + " lies outside the undo file's folder";
  if (kind == TFileKind::fkNone)
    return "its backup " + Quoted(backup) + " does not exist";
  if (kind != TFileKind::fkRegular)
    return "its backup " + Quoted(backup) + " is not a regular file";
  return std::nullopt;
}

class TRestorer {
 public:
  TRestorer(TFileSystem& fileSystem, const std::string& undoPath, bool force)
      : FFileSystem(fileSystem),
        FUndoFolder(Utf8Of(PathOf(undoPath).parent_path())),
        FForce(force) {
    if (FUndoFolder.empty())
      FUndoFolder = ".";
    FHasRecord = fileSystem.FileExists(WrittenFilesPath(undoPath));
    for (TWrittenFile& file : LoadWrittenFiles(fileSystem, undoPath))
      FWritten.emplace(file.Path, std::move(file));  // the first entry of a path wins
  }

  // Nothing when the original holds its backup's content afterwards,
  // otherwise why not.
  std::optional<std::string> RestoreEntry(const TUndoEntry& entry) {
    if (auto refusal = BackupRefusal(FFileSystem, entry.Backup, FUndoFolder))
      return refusal;
    try {
      return CopyBack(entry);
    } catch (const EInOutError& error) {
      return error.Message();
    }
  }

 private:
  std::optional<std::string> CopyBack(const TUndoEntry& entry) {
    const TFileKind kind = FFileSystem.KindOf(FinalTarget(FFileSystem, entry.Original));
    if (kind != TFileKind::fkNone && kind != TFileKind::fkRegular)
      return std::string("it is not a regular file");
    if (kind == TFileKind::fkRegular) {
      const std::string current = FFileSystem.ReadFile(entry.Original);
      if (current == FFileSystem.ReadFile(entry.Backup))
        return std::nullopt;  // restored already, or never replaced
      if (auto refusal = EditRefusal(entry.Original, current))
        return refusal;
    }
    if (!ReplaceFileAtomically(FFileSystem, entry.Backup, entry.Original))
      return "the copy from " + Quoted(entry.Backup) + " failed: " + FFileSystem.LastError();
    return std::nullopt;
  }

  // Why the original's current content must not be overwritten: it is not
  // what the run wrote. Nothing without a record (an older run) or with force.
  std::optional<std::string> EditRefusal(const std::string& original, const std::string& current) {
    if (FForce || !FHasRecord)
      return std::nullopt;
    const auto found = FWritten.find(original);
    if (found == FWritten.end())
      return std::string("the run's record of written files does not name it; left as it is");
    if (DescribeWrittenFile(original, current) != found->second)
      return std::string("it was edited after the run; left as it is");
    return std::nullopt;
  }

  TFileSystem& FFileSystem;
  std::string FUndoFolder;
  bool FForce;
  bool FHasRecord = false;
  std::unordered_map<std::string, TWrittenFile> FWritten;
};

}  // namespace

std::string FormatRestoreProblem(const TRestoreProblem& problem) {
  return problem.Path + ": " + problem.Reason;
}

std::string RestoreFailedText(const std::vector<TRestoreProblem>& problems) {
  std::string text = "Failed to restore files.";
  for (const TRestoreProblem& problem : problems)
    text += "\n" + FormatRestoreProblem(problem);
  return text;
}

TRestoreResult RestoreUndoLines(TFileSystem& fileSystem, const std::string& undoPath,
                                const TStringList& lines, bool force) {
  TRestoreResult result;
  if (lines.Count() == 0) {
    result.Problems.push_back({undoPath, "the undo file names no files"});
    return result;
  }
  TRestorer restorer(fileSystem, undoPath, force);
  for (const TUndoEntry& entry : UndoEntries(lines)) {
    if (auto problem = restorer.RestoreEntry(entry))
      result.Problems.push_back({entry.Original, *problem});
    else
      ++result.Restored;
  }
  return result;
}

TRestoreResult RestoreUndoFile(TFileSystem& fileSystem, const std::string& undoPath,
                               TStringList& lines, bool force) {
  if (!fileSystem.FileExists(undoPath))
    throw EInOutError("Undo file \"" + undoPath + "\" does not exist.");
  LoadUndoFile(fileSystem, undoPath, lines);
  return RestoreUndoLines(fileSystem, undoPath, lines, force);
}

}  // namespace migwizard
