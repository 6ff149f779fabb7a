#include "engine/BackupRestore.h"

#include "rtl/Exceptions.h"

namespace migwizard {

namespace {

const char* const TempSuffix = ".mwtmp";

// The backup path of the first line whose original matches, ignoring case.
std::string BackupPathOf(const TStringList& lines, const std::string& original) {
  const int index = lines.IndexOfName(original);
  return index < 0 ? std::string() : lines.ValueFromIndex(index);
}

// The original path of a line: its text before the first "=" (all of it when
// there is none, so that the line's backup path is empty).
std::string OriginalPathOf(const std::string& line) {
  const auto eq = line.find('=');
  return eq == std::string::npos ? line : line.substr(0, eq);
}

bool AllBackupsExist(TFileSystem& fileSystem, const TStringList& lines) {
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string backup = BackupPathOf(lines, OriginalPathOf(lines[i]));
    if (backup.empty() || !fileSystem.FileExists(backup))
      return false;
  }
  return true;
}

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

bool RestoreUndoLines(TFileSystem& fileSystem, const TStringList& lines) {
  if (!AllBackupsExist(fileSystem, lines))
    return false;
  bool result = false;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string original = OriginalPathOf(lines[i]);
    result = ReplaceFileAtomically(fileSystem, BackupPathOf(lines, original), original);
    if (!result)
      break;
  }
  return result;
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
