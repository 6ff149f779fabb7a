#include "testing/TempDir.h"

#include "rtl/FileSystem.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace migwizard::testkit {

TTempDir::TTempDir() {
  std::random_device device;
  std::mt19937_64 random(device());
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    FPath = base / ("migwizard-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(FPath))
      break;
  }
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

std::string TTempDir::operator/(const std::string& name) const {
  return PathBelow(Utf8Of(FPath), name);
}

std::string PathBelow(const std::string& folder, const std::string& name) {
  return Utf8Of(PathOf(folder) / PathOf(name).make_preferred());
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  if (path.has_parent_path())
    std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string TestDataPath(const std::string& relative) {
  return std::string(MIGWIZARD_SOURCE_DIR) + "/testdata/" + relative;
}

}  // namespace migwizard::testkit
