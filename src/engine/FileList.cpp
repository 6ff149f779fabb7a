#include "engine/FileList.h"

#include <unordered_set>
#include <vector>

#include "engine/FileDiff.h"
#include "engine/ReplaceErrors.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/TempFiles.h"

namespace migwizard {

namespace {

const char* const TextInitializing = "Initializing unit list";
const char* const TextUnitNotFound = "Unit \"%s\" was not found in the project.";
const char* const TextSameName =
    "Two files of the same name cannot be converted in one run: \"%s\" and \"%s\".";

}  // namespace

TFileList::TFileList(const TReplaceRequest& request, TStringList& files, TFileSystem& fileSystem,
                     TLogWriter& log, TLeftOutFiles& leftOut, TStaleTempSweep& sweep)
    : FRequest(request),
      FFiles(files),
      FFileSystem(fileSystem),
      FLog(log),
      FLeftOut(leftOut),
      FSweep(sweep) {}

bool TFileList::IsFolderMode() const {
  return FRequest.Options.Dest == TReplaceDest::rdFolder;
}

void TFileList::Make() {
  FLog.WriteLine(TextInitializing);
  FFiles.Clear();
  if (IsFolderMode()) {
    ScanFolder(FRequest.Options.Directory, FRequest.Options.IncludeSubDirs);
    CheckUniqueNames(0);
    return;
  }
  for (const std::string& unit : FRequest.Units) {
    if (!FLeftOut.Excluded(unit))
      FFiles.Add(unit);
  }
  CheckProjectUnits();
  SweepBesideUnits();
}

// Appends the .pas and .dpr files of a folder (and, on request, of its
// subfolders, depth first). Temporary files a killed run left beside the
// units go as each folder is read; a run's temporary folder inside the tree
// is never part of it.
void TFileList::ScanFolder(const std::string& dir, bool includeSubDirs) {
  const std::vector<TFolderEntry> entries = FFileSystem.ReadFolder(dir);
  FSweep.SweepListed(dir, entries);
  for (const TFolderEntry& entry : entries) {
    const std::string path = JoinPath(dir, entry.Name);
    if (entry.IsFolder) {
      if (includeSubDirs && !IsRunTempFolder(FFileSystem, dir, entry.Name) &&
          !FLeftOut.Excluded(JoinPath(path, "")))
        ScanFolder(path, includeSubDirs);
    } else if (IsUnitFile(entry.Name) && !FLeftOut.Excluded(path)) {
      FFiles.Add(path);
    }
  }
}

// Every unit of a project run must have been matched to a module with a full
// path (a bare name would be looked up in the process's current folder).
void TFileList::CheckProjectUnits() {
  for (int i = 0; i < FFiles.Count(); ++i) {
    if (!IsAbsolutePath(FFiles[i]))
      throw EReplaceError(FormatText(TextUnitNotFound, {FFiles[i]}));
  }
  CheckUniqueNames(0);
}

// A project run's units are known before anything is converted: what a
// killed run or restore left beside them goes first.
void TFileList::SweepBesideUnits() {
  std::unordered_set<std::string> folders;
  for (int i = 0; i < FFiles.Count(); ++i)
    folders.insert(ExtractFileDir(FFiles[i]));
  FSweep.SweepFolders(folders);
}

void TFileList::CheckUniqueNames(int from) {
  for (int i = from; i < FFiles.Count(); ++i) {
    const std::string& path = FFiles[i];
    const std::string key = UpperCase(IsFolderMode() ? path : ExtractFileName(path));
    const auto [known, added] = FNames.try_emplace(key, path);
    if (!added && known->second != path)
      throw EReplaceError(FormatText(TextSameName, {known->second, path}));
  }
}

}  // namespace migwizard
