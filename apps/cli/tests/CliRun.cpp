#include "CliRun.h"

#include <filesystem>

namespace migwizard::testkit {

std::string CopyExample(const TTempDir& dir, const std::string& name) {
  const auto target = dir.Path() / name;
  std::filesystem::copy(std::string(MIGWIZARD_SOURCE_DIR) + "/examples/" + name, target,
                        std::filesystem::copy_options::recursive);
  return target.string();
}

}  // namespace migwizard::testkit
