// Where backups go: the name of a file's backup copy and the backup folder
// a user's text names.
#pragma once

#include <string>
#include <string_view>

#include "rtl/PathUtils.h"

namespace migwizard {

// The name of a file's backup copy: a tilde before the extension, whose case
// is kept (Unit1.pas gives Unit1.~pas; no extension or a lone dot gives ".~").
std::string BackupFileName(std::string_view fileName, TPathStyle style = NativePathStyle);

// The effective backup folder for the text a user gave: the text itself when
// it is an absolute path, otherwise the text below `baseFolder` (an empty
// text gives the base folder with a trailing separator).
std::string ResolveBackupDir(std::string_view baseFolder, std::string_view text,
                             TPathStyle style = NativePathStyle);

}  // namespace migwizard
