#include "engine/Restore.h"

#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/BackupRestore.h"
#include "engine/RecordedPaths.h"
#include "engine/RunFolderLock.h"
#include "engine/WrittenFiles.h"
#include "rtl/AtomicFile.h"
#include "rtl/Exceptions.h"
#include "rtl/FileKind.h"
#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/TempFiles.h"

namespace migwizard {

namespace {

const char* const TextNoRecord =
    "The undo file \"%s\" has no record of what its run wrote (an older version wrote it, or "
    "its record \"%s\" was removed), so the restore cannot tell which files that run replaced. "
    "It would copy these backups over the files they name:%s";
const char* const TextNoRecordAdvice = "\nTo do that, restore again without a record.";
const char* const TextMovedHint =
    " The undo file's folder was moved since the run; keep the backup folder where it lies "
    "inside the moved tree, or move the tree back.";
const char* const TextSavedDuringRestore =
    "it was saved while the restore was working; left as it is";
constexpr int ListedWithoutRecord = 100;

std::string Quoted(const std::string& path) {
  return "\"" + Shortened(path) + "\"";
}

// Why a backup cannot be copied back, or nothing when it can.
std::optional<std::string> BackupRefusal(TFileSystem& fileSystem, const std::string& backup,
                                         TFolderContainment& undoFolder) {
  if (backup.empty())
    return "the undo file names no backup for it";
  const TFileKind kind = fileSystem.KindOf(backup);
  if (kind == TFileKind::fkLink)
    return "its backup " + Quoted(backup) + " is a symbolic link";
  if (!undoFolder.Contains(backup, kind))
    return "its backup " + Quoted(backup) + " lies outside the undo file's folder";
  if (kind == TFileKind::fkNone)
    return "its backup " + Quoted(backup) + " does not exist";
  if (kind != TFileKind::fkRegular)
    return "its backup " + Quoted(backup) + " is not a regular file";
  return std::nullopt;
}

// True when `path` lies in `root` or below it, its folders' links resolved:
// a folder replaced by a link to elsewhere leads outside.
bool LiesInRoot(const std::string& path, const std::string& root, TFolderContainment& inRoot) {
  const std::string folder = ExtractFileDir(path);
  std::error_code ec;
  return inRoot.HoldsFolder(folder) ||
         std::filesystem::equivalent(PathOf(folder), PathOf(root), ec);
}

// The lines naming every original and its backup, for the question asked
// before a restore without a record; a long list is cut.
std::string ListedEntries(const std::vector<TUndoEntry>& entries) {
  std::string text;
  int listed = 0;
  for (const TUndoEntry& entry : entries) {
    if (++listed > ListedWithoutRecord) {
      text += "\n  ... and " + std::to_string(entries.size() - ListedWithoutRecord) + " more";
      break;
    }
    text += "\n  " + Shortened(entry.Original) + " (from " + Shortened(entry.Backup) + ")";
  }
  return text;
}

class TRestorer {
 public:
  TRestorer(TFileSystem& fileSystem, const std::string& undoPath, const TRunRecord& record,
            const TRecordedPaths& paths, bool force)
      : FFileSystem(fileSystem),
        FUndoFolder(ExtractFileDir(undoPath).empty() ? "." : ExtractFileDir(undoPath)),
        FRecord(record),
        FRoot(paths.Root()),
        FInRoot(FRoot),
        FMoved(paths.Moved()),
        FForce(force) {
    for (const TWrittenFile& file : record.Written)
      FWritten.emplace(paths.Now(file.Path), file);  // the first entry of a path wins
  }

  // Why the restore may not write the entry's original, or nothing.
  std::optional<std::string> Refusal(const TUndoEntry& entry) {
    if (!IsAbsolutePath(entry.Original))
      return std::string("it is not a full path; left as it is");
    if (FRecord.Exists && FWritten.find(entry.Original) == FWritten.end())
      return std::string("the run's record of written files does not name it; left as it is");
    if (!FRoot.empty() && !LiesInRoot(entry.Original, FRoot, FInRoot))
      return "it lies outside the folder the run converted (" + Quoted(FRoot) + "); left as it is";
    return std::nullopt;
  }

  // Nothing when the original holds its backup's content afterwards,
  // otherwise why not.
  std::optional<std::string> RestoreEntry(const TUndoEntry& entry) {
    if (auto refusal = BackupRefusal(FFileSystem, entry.Backup, FUndoFolder))
      return FMoved ? *refusal + "." + TextMovedHint : *refusal;
    try {
      return CopyBack(entry);
    } catch (const EInOutError& error) {
      return error.Message();
    }
  }

 private:
  std::optional<std::string> CopyBack(const TUndoEntry& entry) {
    const TFileStatus now = FFileSystem.StatusOf(entry.Original);
    if (now.Kind == TFileKind::fkRegular && now.Identity && now.Permissions)
      return CopyBackOverRegular(entry, now);
    const TFileKind kind = FFileSystem.KindOf(FinalTarget(FFileSystem, entry.Original));
    if (kind != TFileKind::fkNone && kind != TFileKind::fkRegular)
      return std::string("it is not a regular file");
    // What the original is now; it must still be that just before the
    // backup takes its place, or someone saved it meanwhile.
    const std::optional<TFileIdentity> seen = FFileSystem.IdentityOf(entry.Original);
    std::optional<std::string> refusal;
    std::string backup;
    if (kind == TFileKind::fkRegular && NeedsNoCopy(entry, refusal, backup))
      return refusal;
    const TLastLook unchanged = [&] {
      if (FFileSystem.IdentityOf(entry.Original) != seen)
        throw EInOutError(TextSavedDuringRestore);
    };
    if (!ReplaceFileAtomically(FFileSystem, entry.Backup, entry.Original, unchanged))
      return CopyFailed(entry);
    return std::nullopt;
  }

  // CopyBack of an original that is a regular file (no link), from the one
  // look that found it so: what it is now, which it must still be just
  // before the backup takes its place, and its permission bits.
  // The backup's bytes, read to compare, are what the new version is made of.
  std::optional<std::string> CopyBackOverRegular(const TUndoEntry& entry, const TFileStatus& now) {
    std::optional<std::string> refusal;
    std::string backup;
    if (NeedsNoCopy(entry, refusal, backup))
      return refusal;
    const TLastLook unchanged = [&] {
      const TFileStatus last = FFileSystem.StatusOf(entry.Original);
      if (last.Kind != TFileKind::fkRegular || last.Identity != now.Identity)
        throw EInOutError(TextSavedDuringRestore);
    };
    if (!ReplaceRegularFileWith(FFileSystem, backup, entry.Original, *now.Permissions, unchanged))
      return CopyFailed(entry);
    return std::nullopt;
  }

  // True when the original, a regular file, is not to be copied over: it
  // holds its backup's content already (restored, or never replaced), or it
  // must be left, which `refusal` then says. The backup's bytes go to
  // `backup`.
  bool NeedsNoCopy(const TUndoEntry& entry, std::optional<std::string>& refusal,
                   std::string& backup) {
    const std::string current = FFileSystem.ReadFile(entry.Original);
    backup = FFileSystem.ReadFile(entry.Backup);
    if (current == backup)
      return true;
    refusal = EditRefusal(entry.Original, current);
    return refusal.has_value();
  }

  std::string CopyFailed(const TUndoEntry& entry) {
    return "the copy from " + Quoted(entry.Backup) + " failed: " + FFileSystem.LastError();
  }

  // Why the original's current content must not be overwritten: it is not
  // what the run wrote. Nothing without a record (an older run) or with force.
  std::optional<std::string> EditRefusal(const std::string& original, const std::string& current) {
    if (FForce || !FRecord.Exists)
      return std::nullopt;
    const auto found = FWritten.find(original);
    if (found == FWritten.end())
      return std::string("the run's record of written files does not name it; left as it is");
    if (DescribeWrittenFile(found->second.Path, current) != found->second)
      return std::string(FRecord.Restored ? "it was edited after it was restored; left as it is"
                                          : "it was edited after the run; left as it is");
    return std::nullopt;
  }

  TFileSystem& FFileSystem;
  TFolderContainment FUndoFolder;
  const TRunRecord& FRecord;
  std::string FRoot;
  TFolderContainment FInRoot;
  bool FMoved;
  bool FForce;
  std::unordered_map<std::string, TWrittenFile> FWritten;
};

// Temporary files a killed run or restore left beside the originals go
// before anything is written there.
void SweepBesideOriginals(TFileSystem& fileSystem, const std::vector<TUndoEntry>& entries) {
  std::set<std::string> folders;
  for (const TUndoEntry& entry : entries)
    folders.insert(ExtractFileDir(entry.Original));
  for (const std::string& folder : folders)
    SweepStaleTempFiles(fileSystem, folder, fileSystem.ListFolder(folder));
}

// The entries of the undo lines with their paths where they lie now.
std::vector<TUndoEntry> EntriesNow(const TStringList& lines, const TRecordedPaths& paths) {
  std::vector<TUndoEntry> entries = UndoEntries(lines);
  for (TUndoEntry& entry : entries) {
    entry.Original = paths.Now(entry.Original);
    entry.Backup = entry.Backup.empty() ? entry.Backup : paths.Now(entry.Backup);
  }
  return entries;
}

std::unique_ptr<TFolderLock> LockOrRefuse(TFileSystem& fileSystem, const std::string& folder) {
  if (!fileSystem.FolderExists(folder))
    return nullptr;
  std::unique_ptr<TFolderLock> lock = fileSystem.LockFolder(folder);
  if (lock == nullptr)
    throw EInOutError(FolderBusyText(folder));
  return lock;
}

}  // namespace

std::string FormatRestoreProblem(const TRestoreProblem& problem) {
  return Shortened(problem.Path) + ": " + problem.Reason;
}

std::string RestoreFailedText(const std::vector<TRestoreProblem>& problems) {
  std::string text = "Failed to restore files.";
  for (const TRestoreProblem& problem : problems)
    text += "\n" + FormatRestoreProblem(problem);
  return text;
}

TRestoreResult RestoreUndoLines(TFileSystem& fileSystem, const std::string& undoPath,
                                const TStringList& lines, bool force, bool noRecord) {
  TRestoreResult result;
  if (lines.Count() == 0) {
    result.Problems.push_back({undoPath, "the undo file names no files"});
    return result;
  }
  TRunRecord record = LoadRunRecord(fileSystem, undoPath);
  const TRecordedPaths paths(undoPath, record);
  const std::vector<TUndoEntry> entries = EntriesNow(lines, paths);
  if (!record.Exists && !noRecord)
    throw ENoRecordError(
        FormatText(TextNoRecord, {Shortened(undoPath), Shortened(WrittenFilesPath(undoPath)),
                                  ListedEntries(entries)}),
        TextNoRecordAdvice);
  TRestorer restorer(fileSystem, undoPath, record, paths, force);
  std::vector<TUndoEntry> allowed;
  for (const TUndoEntry& entry : entries) {
    if (auto refusal = restorer.Refusal(entry))
      result.Problems.push_back({entry.Original, *refusal});
    else
      allowed.push_back(entry);
  }
  SweepBesideOriginals(fileSystem, allowed);
  for (const TUndoEntry& entry : allowed) {
    if (auto problem = restorer.RestoreEntry(entry))
      result.Problems.push_back({entry.Original, *problem});
    else
      ++result.Restored;
  }
  if (result.Problems.empty() && record.Exists && !record.Restored) {
    // Marked, a later replace makes way without comparing contents, so
    // edits made after this restore never stand in its way.
    record.Restored = true;
    SaveRunRecord(fileSystem, undoPath, record);
  }
  return result;
}

TRestoreResult RestoreUndoFile(TFileSystem& fileSystem, const std::string& undoPath,
                               TStringList& lines, bool force, bool noRecord) {
  if (!fileSystem.FileExists(undoPath))
    throw EInOutError("Undo file \"" + Shortened(undoPath) + "\" does not exist.");
  // One run at a time: a replace or another restore working on this backup
  // folder, or on the tree the run converted, holds its lock.
  const std::string folder = ExtractFileDir(undoPath).empty() ? "." : ExtractFileDir(undoPath);
  const std::unique_ptr<TFolderLock> folderLock = LockOrRefuse(fileSystem, folder);
  const TRecordedPaths paths(undoPath, LoadRunRecord(fileSystem, undoPath));
  std::error_code ec;
  const std::string& root = paths.Root();
  std::unique_ptr<TFolderLock> rootLock;
  if (!root.empty() && !std::filesystem::equivalent(PathOf(root), PathOf(folder), ec))
    rootLock = LockOrRefuse(fileSystem, root);
  LoadUndoFile(fileSystem, undoPath, lines);
  return RestoreUndoLines(fileSystem, undoPath, lines, force, noRecord);
}

TRestoreResult RestoreUndoFile(TFileSystem& fileSystem, const std::string& undoPath, bool force,
                               bool noRecord) {
  TStringList lines;
  return RestoreUndoFile(fileSystem, undoPath, lines, force, noRecord);
}

}  // namespace migwizard
