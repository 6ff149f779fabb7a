#include "engine/BackupNames.h"

namespace migwizard {

std::string BackupFileName(std::string_view fileName, TPathStyle style) {
  const std::string extension = ExtractFileExt(fileName, style);
  if (extension.size() < 2)
    return ChangeFileExt(fileName, ".~", style);
  return ChangeFileExt(fileName, ".~" + extension.substr(1), style);
}

std::string ResolveBackupDir(std::string_view baseFolder, std::string_view text, TPathStyle style) {
  if (!text.empty() && IsAbsolutePath(text, style))
    return std::string(text);
  return JoinPath(baseFolder, text, style);
}

}  // namespace migwizard
