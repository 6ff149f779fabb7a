#include "engine/RunFolderLock.h"

#include "engine/ReplaceErrors.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextFolderBusy =
    "Another run is working on the folder \"%s\"; wait until it has finished.";

}  // namespace

std::unique_ptr<TFolderLock> LockRunFolder(TFileSystem& fileSystem, const std::string& folder) {
  std::unique_ptr<TFolderLock> lock = fileSystem.LockFolder(folder);
  if (lock == nullptr)
    throw EReplaceError(FormatText(TextFolderBusy, {folder}));
  return lock;
}

}  // namespace migwizard
