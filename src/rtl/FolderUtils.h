// Folder operations on a TFileSystem: deleting a tree, creating a folder
// path or a fresh temporary folder, and finding a file whatever the case of
// its name. They report failure through their result, never by an error.
#pragma once

#include <string>
#include <string_view>

#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"

namespace migwizard {

// Deletes everything inside a folder, depth first; entries that cannot be
// deleted stay (and so does their folder). False for an empty path (nothing is
// touched) or when anything stayed.
bool DeleteFolderContents(TFileSystem& fs, const std::string& dir);
// Deletes a folder with everything in it; true when the folder itself is gone.
// False for an empty path, which touches nothing.
bool DeleteFolder(TFileSystem& fs, const std::string& dir);

// Creates a new folder in the system's temporary folder named by the first
// three characters of `prefix` and a hexadecimal number, starting at
// `firstNumber` and counting up past names that are taken ("$DS1", "$DS2"...).
// Returns the folder's path, or "" when no folder could be created.
std::string CreateTempFolder(TFileSystem& fs, std::string_view prefix, int firstNumber);

// Creates a folder and every missing folder above it. A name that exists
// already (even as a file) counts as created. A root ("/", or "C:\" on
// Windows) is true without creating anything; a Windows-style path that
// begins with "\" fails.
bool CreateFolderPath(TFileSystem& fs, std::string_view path, TPathStyle style = NativePathStyle);

// The path of an existing file as it is spelled on disk: `path` itself when
// it exists (on Windows, which finds any spelling, with the file's name as the
// folder spells it), otherwise the entry of its folder whose name matches without
// regard to case (folders on the way are matched the same way), or "" when
// there is none. A bare name is only looked up as written. Delphi projects
// come from case-insensitive file systems and spell names loosely.
std::string FindFileNoCase(TFileSystem& fs, const std::string& path);

}  // namespace migwizard
