// TFileList: a replace run's list of files (the run's Units list): the units
// a project run was asked to convert, or every unit found in a folder run's
// folder, less those excluded; the conversion appends the form files they
// name. No two files of the list may share a name (see CheckUniqueNames).
// Temporary files that a killed run left beside the units go as the list is
// made.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/LeftOutFiles.h"
#include "engine/LogWriter.h"
#include "engine/ReplaceRequest.h"
#include "engine/StaleTempSweep.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"

namespace migwizard {

class TFileList {
 public:
  // Fills `files` from `request`; everything is borrowed for the list's life.
  TFileList(const TReplaceRequest& request, TStringList& files, TFileSystem& fileSystem,
            TLogWriter& log, TLeftOutFiles& leftOut, TStaleTempSweep& sweep);

  // Makes the list and checks it (EReplaceError naming what is wrong).
  void Make();
  // Two files of a run may not share a name without regard to case: the bare
  // name in a project run (its outputs and backups lie side by side), the
  // whole path in a folder run (the undo file tells originals apart without
  // regard to case, so a restore could put one file's backup over the
  // other). Checks the files from index `from` on against all before them.
  void CheckUniqueNames(int from);

 private:
  bool IsFolderMode() const;
  void ScanFolder(const std::string& dir, bool includeSubDirs);
  void CheckProjectUnits();
  void SweepBesideUnits();

  const TReplaceRequest& FRequest;
  TStringList& FFiles;
  TFileSystem& FFileSystem;
  TLogWriter& FLog;
  TLeftOutFiles& FLeftOut;
  TStaleTempSweep& FSweep;
  // Each name (upper case) of the list with its path.
  std::unordered_map<std::string, std::string> FNames;
};

}  // namespace migwizard
