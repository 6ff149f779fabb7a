#include "engine/BackupRestore.h"

#include <filesystem>
#include <unordered_set>

#include "engine/TempFiles.h"
#include "rtl/Exceptions.h"

namespace migwizard {

void SaveUndoFile(TFileSystem& fileSystem, const std::string& path, const TStringList& undoList) {
  WriteFileAtomically(fileSystem, path, undoList.Text());
}

void LoadUndoFile(TFileSystem& fileSystem, const std::string& path, TStringList& lines) {
  lines.Clear();
  lines.SetText(fileSystem.ReadFile(path));
}

std::vector<TUndoEntry> UndoEntries(const TStringList& lines) {
  std::vector<TUndoEntry> entries;
  std::unordered_set<std::string> seen;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    const auto eq = line.find('=');
    TUndoEntry entry{line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1)};
    if (seen.insert(entry.Original).second)
      entries.push_back(std::move(entry));
  }
  return entries;
}

std::string FinalTarget(TFileSystem& fileSystem, const std::string& path) {
  if (fileSystem.KindOf(path) != TFileKind::fkLink)
    return path;
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(path, ec);
  return ec ? std::string() : target.string();
}

void WriteFileAtomically(TFileSystem& fileSystem, const std::string& path, std::string_view bytes) {
  const TFileKind kind = fileSystem.KindOf(path);
  if (kind != TFileKind::fkNone && kind != TFileKind::fkRegular)
    throw EInOutError("Cannot write file \"" + path + "\". It is not a regular file.");
  const std::string temporary = TempNameBeside(path);
  fileSystem.CreateNewFile(temporary, bytes);
  const auto permissions = fileSystem.GetPermissions(path);
  if (permissions)
    fileSystem.SetPermissions(temporary, *permissions);
  if (!fileSystem.RenameFile(temporary, path)) {
    const std::string reason = fileSystem.LastError();
    fileSystem.DeleteFile(temporary);
    throw EInOutError("Cannot write file \"" + path + "\". " + reason);
  }
}

bool ReplaceFileAtomically(TFileSystem& fileSystem, const std::string& source,
                           const std::string& target) {
  const std::string final = FinalTarget(fileSystem, target);
  if (final.empty())
    return false;
  const std::string temporary = TempNameBeside(final);
  const auto permissions = fileSystem.GetPermissions(final);
  if (!fileSystem.CopyFile(source, temporary))
    return false;
  if (permissions)
    fileSystem.SetPermissions(temporary, *permissions);
  if (!fileSystem.RenameFile(temporary, final)) {
    fileSystem.DeleteFile(temporary);  // the rename's reason stays the last error
    return false;
  }
  return true;
}

bool MoveFileOver(TFileSystem& fileSystem, const std::string& source, const std::string& target) {
  const std::string final = FinalTarget(fileSystem, target);
  if (final.empty())
    return false;
  const auto permissions = fileSystem.GetPermissions(final);
  if (permissions)
    fileSystem.SetPermissions(source, *permissions);
  if (fileSystem.RenameFile(source, final))
    return true;
  return ReplaceFileAtomically(fileSystem, source, final);
}

}  // namespace migwizard
