/*
 * Splits and joins path strings under a TPathStyle, and carries out folder operations through a
 * TFileSystem, reporting failure by bool or empty-string results. Name, folder and extension
 * extraction all rest on NameStart and ExtensionStart. Deletion recurses depth first, and
 * temporary folders count up hexadecimal suffixes. Folder paths are created one prefix at a time,
 * and case-insensitive lookup resolves folders upward by recursion before matching the final name.
 */
#include "engine/FileUtils.h"

#include <cstdint>
#include <cstdio>

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// Names of the form "$DS1" are tried at most this many times, so that a file
// system that reports every name as taken cannot keep the loop running.
constexpr int MaxTempFolderAttempts = 100000;

// A drive colon ends a name only in Windows style, so "C:x.pas" gives the name "x.pas" there but
// stays whole on POSIX.
bool IsNameDelim(char c, TPathStyle style) {
  return IsPathDelim(c, style) || (style == TPathStyle::psWindows && c == ':');
}

// The position just after the last separator (or drive colon), 0 when none.
std::size_t NameStart(std::string_view path, TPathStyle style) {
  // Scans backward, so the last separator wins: "a/b/c.pas" gives 4, the start of "c.pas".
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsNameDelim(path[i - 1], style))
      return i;
  }
  return 0;
}

// The position of the extension's dot, or npos.
std::size_t ExtensionStart(std::string_view path, TPathStyle style) {
  const std::size_t dot = path.rfind('.');
  // A dot before the name start belongs to a folder, so "dir.x/file" has no extension.
  if (dot == std::string_view::npos || dot < NameStart(path, style))
    return std::string_view::npos;
  return dot;
}

bool IsDriveRoot(std::string_view path) {
  // Only the three-character form such as "C:\" counts, and the drive letter itself is not
  // checked.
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
  // The value goes through uint32 before printing, so a negative number prints as its wrapped
  // 32-bit hex. 26 after "$DS" gives "$DS1A", and eight hex digits fit the buffer.
  std::snprintf(digits, sizeof digits, "%X",
                static_cast<unsigned>(static_cast<std::uint32_t>(number)));
  return std::string(base) + digits;
}

// The entry of `folder` named like `name` without regard to case, or "".
std::string FindEntryNoCase(TFileSystem& fs, const std::string& folder, std::string_view name,
                            bool wantFolder) {
  for (const TFolderEntry& entry : fs.ListFolder(folder)) {
    if (!SameText(entry.Name, name))
      continue;
    const std::string candidate = JoinPath(folder, entry.Name);
    // A match of the wrong kind, a file when a folder is wanted or the reverse, is passed over and
    // the listing search goes on.
    if (wantFolder ? fs.FolderExists(candidate) : fs.FileExists(candidate))
      return candidate;
  }
  return std::string();
}

std::string FindFolderNoCase(TFileSystem& fs, const std::string& dir) {
  // Resolves from the top down by recursion: an existing spelling is kept as is, otherwise the
  // parent is resolved first and the last name is matched in its listing.
  if (fs.FolderExists(dir))
    return dir;
  const std::string parent = ExtractFileDir(dir);
  const std::string name = ExtractFileName(dir);
  // Stops at a root, whose parent is itself ("/" gives "/"), and at a bare name, which has no
  // parent.
  if (parent.empty() || parent == dir || name.empty())
    return std::string();
  const std::string resolvedParent = FindFolderNoCase(fs, parent);
  if (resolvedParent.empty())
    return std::string();
  if (name == "." || name == "..") {
    // Dot names are not matched in a listing; they are joined as written and only checked to
    // exist.
    const std::string joined = JoinPath(resolvedParent, name);
    return fs.FolderExists(joined) ? joined : std::string();
  }
  return FindEntryNoCase(fs, resolvedParent, name, true);
}

}  // namespace

char PathDelim(TPathStyle style) {
  return style == TPathStyle::psWindows ? '\\' : '/';
}

bool IsPathDelim(char c, TPathStyle style) {
  return c == '/' || (style == TPathStyle::psWindows && c == '\\');
}

std::string NativePath(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\' || c == '/')
      c = PathDelim();
  }
  return result;
}

std::string JoinPath(std::string_view dir, std::string_view name, TPathStyle style) {
  std::string result(dir);
  if (!result.empty() && !IsPathDelim(result.back(), style))
    result += PathDelim(style);
  if (name.size() > 1 && IsPathDelim(name.front(), style))
    name.remove_prefix(1);
  result += name;
  return result;
}

std::string ExtractFileName(std::string_view path, TPathStyle style) {
  return std::string(path.substr(NameStart(path, style)));
}

std::string ExtractFilePath(std::string_view path, TPathStyle style) {
  return std::string(path.substr(0, NameStart(path, style)));
}

std::string ExtractFileDir(std::string_view path, TPathStyle style) {
  // Tracing "C:\a\b.pas": the name starts at 5 and the separator at 4 is dropped, giving "C:\a".
  // For "C:\b" the colon before the separator keeps "C:\".
  std::size_t end = NameStart(path, style);
  // Drop the separator unless it ends a root ("/", "C:\") or follows another.
  if (end > 1 && IsPathDelim(path[end - 1], style) && !IsNameDelim(path[end - 2], style))
    --end;
  return std::string(path.substr(0, end));
}

std::string ExtractFileExt(std::string_view path, TPathStyle style) {
  const std::size_t dot = ExtensionStart(path, style);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension, TPathStyle style) {
  const std::size_t dot = ExtensionStart(path, style);
  std::string result(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
  result += extension;
  return result;
}

std::string BackupFileName(std::string_view fileName, TPathStyle style) {
  const std::string extension = ExtractFileExt(fileName, style);
  if (extension.size() < 2)
    return ChangeFileExt(fileName, ".~", style);
  return ChangeFileExt(fileName, ".~" + extension.substr(1), style);
}

bool DeleteFolderContents(TFileSystem& fs, const std::string& dir) {
  if (dir.empty())
    return false;
  bool ok = true;
  for (const TFolderEntry& entry : fs.ListFolder(dir)) {
    const std::string path = JoinPath(dir, entry.Name);
    if (entry.IsFolder) {
      // The recursive call comes before `&& ok` so it still runs after an earlier failure. A
      // failed child keeps its folder, and RemoveFolder's failure is then recorded too.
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
  // The contents' result is not needed, because RemoveFolder's result already tells whether the
  // folder is gone.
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
      // A failure other than an existing name ends the search instead of trying further numbers.
      case TCreateFolderResult::crFailed:
        return std::string();
    }
  }
  return std::string();
}

bool CreateFolderPath(TFileSystem& fs, std::string_view path, TPathStyle style) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Each separator that is not a root's marks a prefix to create: POSIX "/a/b" creates "/a" here
    // and "/a/b" after the loop.
    if (!IsPathDelim(path[i], style) || IsRootDelim(path, i, style))
      continue;
    if (!CreateOneFolder(fs, std::string(path.substr(0, i))))
      return false;
    // A trailing separator means the prefix just created was the whole path, so nothing is created
    // after the loop.
    if (i + 1 == path.size())
      return true;
  }
  // A bare root has no separator to create at, so "C:\" and "/" succeed without a call.
  if (style == TPathStyle::psWindows && IsDriveRoot(path))
    return true;
  if (style == TPathStyle::psPosix && path == "/")
    return true;
  return CreateOneFolder(fs, std::string(path));
}

std::string FindFileNoCase(TFileSystem& fs, const std::string& path) {
  if (path.empty())
    return std::string();
  const std::string dir = ExtractFileDir(path);
  const std::string name = ExtractFileName(path);
  if (fs.FileExists(path)) {
    // In POSIX style an existing path is returned without reading its folder. A bare name, or a
    // path ending in a separator, is also returned as given.
    if (NativePathStyle == TPathStyle::psPosix || dir.empty() || name.empty())
      return path;
    // A file system that ignores case finds the file under any spelling of
    // its name: the name is taken as the folder spells it.
    const std::string spelled = FindEntryNoCase(fs, dir, name, false);
    return spelled.empty() ? path : spelled;
  }
  if (dir.empty() || name.empty())
    return std::string();
  const std::string folder = FindFolderNoCase(fs, dir);
  return folder.empty() ? std::string() : FindEntryNoCase(fs, folder, name, false);
}

}  // namespace migwizard

namespace migwizard {

bool HasDrivePart(std::string_view path, TPathStyle style) {
  if (style == TPathStyle::psPosix)
    return !path.empty() && path[0] == '/';
  const bool driveLetter =
      path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return driveLetter || path.substr(0, 2) == "\\\\";
}

std::string ResolveBackupDir(std::string_view baseFolder, std::string_view text, TPathStyle style) {
  // An absolute text replaces the base; in Windows style "bak" under base "C:\p" gives "C:\p\bak".
  if (!text.empty() && HasDrivePart(text, style))
    return std::string(text);
  return JoinPath(baseFolder, text, style);
}

}  // namespace migwizard
