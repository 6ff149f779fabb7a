// The names of the tool's own temporary files and folders, and the sweep
// that removes what a killed run left behind.
//
// A temporary file beside a user's file is named "<name>.~mw<pid>-<n>.tmp":
// the process number tells whether the run that made it still works, and
// the counter keeps the names of one run apart. The run's temporary folder
// ("$DS1", "$DS2", ... in the system's temporary folder) holds a marker file
// "migwizard-<pid>.run". Both are created exclusively, so no user file is
// ever reused, and the sweep removes one only when its process is gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rtl/FileSystem.h"

namespace migwizard {

// A new temporary name beside `target`, unique within this process.
std::string TempNameBeside(const std::string& target);

// True for a name TempNameBeside gives whose process has ended.
bool IsStaleTempName(std::string_view name);

// Deletes the stale temporary files among `entries` of `folder`; returns
// the paths it deleted.
std::vector<std::string> SweepStaleTempFiles(TFileSystem& fs, const std::string& folder,
                                             const std::vector<TFolderEntry>& entries);

// True when the folder `name` of `parent` is a run's temporary folder (a
// "$DS..." folder holding a marker), alive or left by a killed run: a tree
// that holds one (a temporary folder set inside it) never has it converted.
bool IsRunTempFolder(TFileSystem& fs, const std::string& parent, std::string_view name);

// Marks a new run's temporary folder as this process's.
void MarkTempFolder(TFileSystem& fs, const std::string& folder);

// Deletes the temporary folders of runs whose process has ended ("$DS..."
// folders of the system's temporary folder holding a marker); returns them.
std::vector<std::string> SweepStaleTempFolders(TFileSystem& fs);

}  // namespace migwizard
