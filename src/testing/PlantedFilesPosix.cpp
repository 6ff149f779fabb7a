#include <sys/stat.h>
#include <unistd.h>

#include "testing/PlantedFiles.h"

namespace migwizard::testkit {

bool MakeFifo(const std::string& path) {
  return mkfifo(path.c_str(), 0600) == 0;
}

bool MakeLink(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0;
}

}  // namespace migwizard::testkit
