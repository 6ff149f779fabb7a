#include "rtl/FolderUtils.h"

#include <cstdint>
#include <cstdio>

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// Names of the form "$DS1" are tried at most this many times, so that a file
// system that reports every name as taken cannot keep the loop running.
constexpr int MaxTempFolderAttempts = 100000;

bool IsDriveRoot(std::string_view path) {
  return path.size() == 3 && path[1] == ':' && IsPathDelim(path[2], TPathStyle::psWindows);
}

// A creation succeeds when the folder is made or the name exists already.
bool CreateOneFolder(TFileSystem& fs, const std::string& path) {
  return fs.CreateFolder(path) != TCreateFolderResult::crFailed;
}

// True for the separator that ends a root rather than a folder name.
bool IsRootDelim(std::string_view path, std::size_t i, TPathStyle style) {
  if (style == TPathStyle::psPosix)
    return i == 0;
  return i == 2 && path[1] == ':';
}

std::string TempFolderName(std::string_view base, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%X",
                static_cast<unsigned>(static_cast<std::uint32_t>(number)));
  return std::string(base) + digits;
}

// The names of the folder's entries that match `name` without regard to
// case, in listing order.
std::vector<std::string> MatchingNames(TFileSystem& fs, const std::string& folder,
                                       std::string_view name, TFolderListings* listings) {
  if (listings != nullptr)
    return listings->Matches(fs, folder, name);
  std::vector<std::string> names;
  for (const TFolderEntry& entry : fs.ListFolder(folder)) {
    if (SameText(entry.Name, name))
      names.push_back(entry.Name);
  }
  return names;
}

// The entry of `folder` named like `name` without regard to case, or "".
std::string FindEntryNoCase(TFileSystem& fs, const std::string& folder, std::string_view name,
                            bool wantFolder, TFolderListings* listings) {
  for (const std::string& entryName : MatchingNames(fs, folder, name, listings)) {
    const std::string candidate = JoinPath(folder, entryName);
    if (wantFolder ? fs.FolderExists(candidate) : fs.FileExists(candidate))
      return candidate;
  }
  return std::string();
}

std::string FindFolderNoCase(TFileSystem& fs, const std::string& dir, TFolderListings* listings) {
  if (fs.FolderExists(dir))
    return dir;
  const std::string parent = ExtractFileDir(dir);
  const std::string name = ExtractFileName(dir);
  if (parent.empty() || parent == dir || name.empty())
    return std::string();
  const std::string resolvedParent = FindFolderNoCase(fs, parent, listings);
  if (resolvedParent.empty())
    return std::string();
  if (name == "." || name == "..") {
    const std::string joined = JoinPath(resolvedParent, name);
    return fs.FolderExists(joined) ? joined : std::string();
  }
  return FindEntryNoCase(fs, resolvedParent, name, true, listings);
}

}  // namespace

bool DeleteFolderContents(TFileSystem& fs, const std::string& dir) {
  if (dir.empty())
    return false;
  bool ok = true;
  for (const TFolderEntry& entry : fs.ListFolder(dir)) {
    const std::string path = JoinPath(dir, entry.Name);
    if (entry.IsFolder) {
      ok = DeleteFolderContents(fs, path) && ok;
      ok = fs.RemoveFolder(path) && ok;
    } else {
      ok = fs.DeleteFile(path) && ok;
    }
  }
  return ok;
}

bool DeleteFolder(TFileSystem& fs, const std::string& dir) {
  if (dir.empty())
    return false;
  DeleteFolderContents(fs, dir);
  return fs.RemoveFolder(dir);
}

std::string CreateTempFolder(TFileSystem& fs, std::string_view prefix, int firstNumber) {
  const std::string temp = fs.TempFolder();
  if (temp.empty())
    return std::string();
  const std::string base = JoinPath(temp, prefix.substr(0, 3));
  int number = firstNumber;
  for (int attempt = 0; attempt < MaxTempFolderAttempts; ++attempt, ++number) {
    const std::string name = TempFolderName(base, number);
    if (fs.FolderExists(name) || fs.FileExists(name))
      continue;
    switch (fs.CreateFolder(name)) {
      case TCreateFolderResult::crCreated:
        return name;
      case TCreateFolderResult::crExists:
        continue;  // made by someone else meanwhile: not ours to use
      case TCreateFolderResult::crFailed:
        return std::string();
    }
  }
  return std::string();
}

bool CreateFolderPath(TFileSystem& fs, std::string_view path, TPathStyle style) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!IsPathDelim(path[i], style) || IsRootDelim(path, i, style))
      continue;
    if (!CreateOneFolder(fs, std::string(path.substr(0, i))))
      return false;
    if (i + 1 == path.size())
      return true;
  }
  if (style == TPathStyle::psWindows && IsDriveRoot(path))
    return true;
  if (style == TPathStyle::psPosix && path == "/")
    return true;
  return CreateOneFolder(fs, std::string(path));
}

std::vector<std::string> TFolderListings::Matches(TFileSystem& fs, const std::string& folder,
                                                  std::string_view name) {
  std::lock_guard<std::mutex> lock(FLock);
  auto [known, added] = FFolders.try_emplace(folder);
  if (added) {
    for (const TFolderEntry& entry : fs.ListFolder(folder))
      known->second[UpperCase(entry.Name)].push_back(entry.Name);
  }
  const auto names = known->second.find(UpperCase(name));
  return names == known->second.end() ? std::vector<std::string>() : names->second;
}

std::string FindFileNoCase(TFileSystem& fs, const std::string& path, TFolderListings* listings) {
  if (path.empty())
    return std::string();
  const std::string dir = ExtractFileDir(path);
  const std::string name = ExtractFileName(path);
  if (fs.FileExists(path)) {
    if (NativePathStyle == TPathStyle::psPosix || dir.empty() || name.empty())
      return path;
    // A file system that ignores case finds the file under any spelling of
    // its name: the name is taken as the folder spells it.
    const std::string spelled = FindEntryNoCase(fs, dir, name, false, listings);
    return spelled.empty() ? path : spelled;
  }
  if (dir.empty() || name.empty())
    return std::string();
  const std::string folder = FindFolderNoCase(fs, dir, listings);
  return folder.empty() ? std::string() : FindEntryNoCase(fs, folder, name, false, listings);
}

}  // namespace migwizard
