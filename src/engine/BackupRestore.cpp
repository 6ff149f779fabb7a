#include "engine/BackupRestore.h"

#include "rtl/Exceptions.h"

namespace migwizard {

namespace {

const char* const TempSuffix = ".mwtmp";

}  // namespace

void SaveUndoFile(TFileSystem& fileSystem, const std::string& path, const TStringList& undoList) {
  const std::string temporary = path + TempSuffix;
  fileSystem.WriteFile(temporary, undoList.Text());
  if (!fileSystem.RenameFile(temporary, path)) {
    fileSystem.DeleteFile(temporary);
    throw EInOutError("Cannot write undo file \"" + path + "\".");
  }
}

void LoadUndoFile(TFileSystem& fileSystem, const std::string& path, TStringList& lines) {
  lines.Clear();
  lines.SetText(fileSystem.ReadFile(path));
}

bool ReplaceFileAtomically(TFileSystem& fileSystem, const std::string& source,
                           const std::string& target) {
  const std::string temporary = target + TempSuffix;
  const auto permissions = fileSystem.GetPermissions(target);
  if (!fileSystem.CopyFile(source, temporary)) {
    fileSystem.DeleteFile(temporary);
    return false;
  }
  if (permissions)
    fileSystem.SetPermissions(temporary, *permissions);
  if (!fileSystem.RenameFile(temporary, target)) {
    fileSystem.DeleteFile(temporary);
    return false;
  }
  return true;
}

bool MoveFileOver(TFileSystem& fileSystem, const std::string& source, const std::string& target) {
  const auto permissions = fileSystem.GetPermissions(target);
  if (permissions)
    fileSystem.SetPermissions(source, *permissions);
  if (fileSystem.RenameFile(source, target))
    return true;
  return ReplaceFileAtomically(fileSystem, source, target);
}

}  // namespace migwizard
