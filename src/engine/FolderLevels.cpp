/*
 * Lists the folder paths from a base down a relative folder, one for each segment that ends in a
 * separator.
 */
#include "engine/FolderLevels.h"

#include "rtl/PathUtils.h"

namespace migwizard {

std::vector<std::string> FolderLevels(const std::string& base, const std::string& relFolder) {
  std::vector<std::string> levels;
  std::string folder = base;
  std::size_t start = 0;
  // Text after the last separator is ignored: with "/" as separator, "A/B" gives only base/A.
  for (std::size_t end = relFolder.find(PathDelim()); end != std::string::npos;
       start = end + 1, end = relFolder.find(PathDelim(), start)) {
    folder = JoinPath(folder, relFolder.substr(start, end - start));
    levels.push_back(folder);
  }
  return levels;
}

}  // namespace migwizard
