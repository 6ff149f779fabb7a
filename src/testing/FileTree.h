// Whole folder trees in tests: copying a fixture tree, reading a tree into
// a map from relative path to content, and writing such a map back out.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace migwizard::testkit {

// Relative path (with "/" separators) to the file's bytes.
using TFileTree = std::map<std::string, std::string>;

// Copies the tree below `source` into `target`, creating it.
void CopyTree(const std::filesystem::path& source, const std::filesystem::path& target);
// Every regular file below `root`; an absent folder gives an empty tree.
TFileTree ReadTree(const std::filesystem::path& root);
// Replaces the tree below `root` with the files of `tree`.
void WriteTree(const std::filesystem::path& root, const TFileTree& tree);

}  // namespace migwizard::testkit
