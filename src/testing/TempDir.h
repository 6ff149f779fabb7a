// A temporary folder for one test, removed with everything in it when the
// object goes; and small helpers to write and read whole files in tests.
#pragma once

#include <filesystem>
#include <string>

namespace migwizard::testkit {

class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The full path of a name below the folder, as a string; the name's "/"
  // become the platform's separator, as the system spells paths.
  std::string operator/(const std::string& name) const;

 private:
  std::filesystem::path FPath;
};

// The full path of a UTF-8 name below a UTF-8 folder, as a UTF-8 string in
// the platform's spelling: the name's "/" become the platform's separator.
std::string PathBelow(const std::string& folder, const std::string& name);
// Writes bytes to a file, creating its folders.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// Reads a whole file; throws when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// The path of a file below the source tree's testdata folder.
std::string TestDataPath(const std::string& relative);

}  // namespace migwizard::testkit
