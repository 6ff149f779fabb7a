// Folder operations on a TFileSystem: deleting a tree, creating a folder
// path or a fresh temporary folder, and finding a file whatever the case of
// its name. They report failure through their result, never by an error.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// Folder listings kept for many look-ups without regard to case in a tree
// that does not change meanwhile (a replace job's conversion writes only into
// its own temporary folder): each folder is listed once, and a name is found
// in it without going through the listing. Safe to share between threads.
class TFolderListings {
 public:
  // The names of the folder's entries that match `name` without regard to
  // case, in the order the folder lists them.
  std::vector<std::string> Matches(TFileSystem& fs, const std::string& folder,
                                   std::string_view name);

 private:
  // Each folder's names, by their upper-case form.
  using TNames = std::unordered_map<std::string, std::vector<std::string>>;

  std::mutex FLock;
  std::unordered_map<std::string, TNames> FFolders;
};

// The path of an existing file as it is spelled on disk: `path` itself when
// it exists (on Windows, which finds any spelling, with the file's name as the
// folder spells it), otherwise the entry of its folder whose name matches without
// regard to case (folders on the way are matched the same way), or "" when
// there is none. A bare name is only looked up as written. Delphi projects
// come from case-insensitive file systems and spell names loosely.
// With `listings`, each folder on the way is listed once for all look-ups.
std::string FindFileNoCase(TFileSystem& fs, const std::string& path,
                           TFolderListings* listings = nullptr);

}  // namespace migwizard
