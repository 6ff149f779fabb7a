// The folders a run makes below a folder of its own (the temporary folder,
// the backup folder) for a file's relative path.
#pragma once

#include <string>
#include <vector>

namespace migwizard {

// The folders from `base` down to `relFolder` below it, in order: "A/B/"
// gives base/A and base/A/B.
std::vector<std::string> FolderLevels(const std::string& base, const std::string& relFolder);

}  // namespace migwizard
