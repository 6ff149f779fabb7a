#include "testing/FileTree.h"

#include "testing/TempDir.h"

namespace migwizard::testkit {

namespace fs = std::filesystem;

void CopyTree(const fs::path& source, const fs::path& target) {
  fs::create_directories(target);
  fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

TFileTree ReadTree(const fs::path& root) {
  TFileTree tree;
  if (!fs::is_directory(root))
    return tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      tree[fs::relative(entry.path(), root).generic_string()] = ReadFileBytes(entry.path());
  }
  return tree;
}

void WriteTree(const fs::path& root, const TFileTree& tree) {
  fs::remove_all(root);
  for (const auto& [name, bytes] : tree)
    WriteFileBytes(root / name, bytes);
}

}  // namespace migwizard::testkit
