/*
 * Removes temporary files left in a run's folders and logs each one, sweeping a folder once:
 * SweepListed works on entries already read and records the folder, and SweepFolders lists only
 * folders not yet recorded. A dry run neither sweeps nor records.
 */
#include "engine/StaleTempSweep.h"

#include "rtl/StrUtils.h"
#include "rtl/TempFiles.h"

namespace migwizard {

namespace {

const char* const TextStaleTempRemoved = "Removed a temporary file left by an earlier run: %s";

}  // namespace

TStaleTempSweep::TStaleTempSweep(TFileSystem& fileSystem, TLogWriter& log, bool dryRun)
    : FFileSystem(fileSystem), FLog(log), FDryRun(dryRun) {}

void TStaleTempSweep::SweepListed(const std::string& folder,
                                  const std::vector<TFolderEntry>& entries) {
  if (FDryRun)
    return;
  // The folder is recorded before its files are removed; SweepListed itself does not check the
  // set, only SweepFolders does.
  FSweptFolders.insert(folder);
  for (const std::string& path : SweepStaleTempFiles(FFileSystem, folder, entries))
    FLog.WriteLine(FormatText(TextStaleTempRemoved, {path}));
}

void TStaleTempSweep::SweepFolders(const std::unordered_set<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (FSweptFolders.count(folder) == 0)
      SweepListed(folder, FFileSystem.ListFolder(folder));
  }
}

}  // namespace migwizard
