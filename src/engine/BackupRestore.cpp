#include "engine/BackupRestore.h"

#include <unordered_set>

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

}  // namespace migwizard
