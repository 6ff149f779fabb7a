// TStaleTempSweep: removes the temporary files that a killed run or restore
// left in the folders a replace run works in, each folder once in a run, and
// logs each file removed. A dry run removes nothing.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/LogWriter.h"
#include "rtl/FileSystem.h"

namespace migwizard {

class TStaleTempSweep {
 public:
  // `fileSystem` and `log` are borrowed for the sweep's life.
  TStaleTempSweep(TFileSystem& fileSystem, TLogWriter& log, bool dryRun);

  // Sweeps a folder whose entries were read already.
  void SweepListed(const std::string& folder, const std::vector<TFolderEntry>& entries);
  // Lists and sweeps each of the folders not swept yet.
  void SweepFolders(const std::unordered_set<std::string>& folders);

 private:
  TFileSystem& FFileSystem;
  TLogWriter& FLog;
  const bool FDryRun;
  std::unordered_set<std::string> FSweptFolders;
};

}  // namespace migwizard
