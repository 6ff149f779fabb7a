/*
 * Turns a busy folder into an error: LockRunFolder asks the file system for the folder's lock and
 * throws EReplaceError with FolderBusyText when none is returned; the lock lasts as long as the
 * caller holds the pointer.
 */
#include "engine/RunFolderLock.h"

#include "engine/ReplaceErrors.h"
#include "rtl/StrUtils.h"

namespace migwizard {

std::string FolderBusyText(const std::string& folder) {
  return FormatText("Another run is working on the folder \"%s\"; wait until it has finished.",
                    {folder});
}

std::unique_ptr<TFolderLock> LockRunFolder(TFileSystem& fileSystem, const std::string& folder) {
  std::unique_ptr<TFolderLock> lock = fileSystem.LockFolder(folder);
  if (lock == nullptr)
    throw EReplaceError(FolderBusyText(folder));
  return lock;
}

}  // namespace migwizard
