// The disk with the system's temporary folder moved elsewhere (into a test's
// folder), so that a test sees what a run leaves there. Header-only: the
// shared test library does not link the file system.
#pragma once

#include <string>
#include <utility>

#include "rtl/FileSystem.h"

namespace migwizard::testkit {

// The disk, with the system's temporary folder moved elsewhere.
class TTempFolderFileSystem : public TDiskFileSystem {
 public:
  explicit TTempFolderFileSystem(std::string tempFolder) : FTempFolder(std::move(tempFolder)) {}
  std::string TempFolder() override { return FTempFolder; }

 private:
  std::string FTempFolder;
};

}  // namespace migwizard::testkit
