// The lock that keeps two runs from working on one folder at once.
#pragma once

#include <memory>
#include <string>

#include "rtl/FileSystem.h"

namespace migwizard {

// "Another run is working on the folder ..." for `folder`.
std::string FolderBusyText(const std::string& folder);

// Locks `folder` for this run until the lock goes; EReplaceError naming the
// folder when another run holds it.
std::unique_ptr<TFolderLock> LockRunFolder(TFileSystem& fileSystem, const std::string& folder);

}  // namespace migwizard
