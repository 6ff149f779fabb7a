// TDiskFileSystem on Windows: the wide (UTF-16) calls of the system, with
// file names kept in UTF-8 and turned into UTF-16 at each call. Long names
// get the "\\?\" prefix; reparse points that are symbolic links or junctions
// count as links and are never followed by a write; a folder's lock is a lock
// file of the tool's own (see TFileSystem::LockFolder).
#include <windows.h>
// The system's names for its A and W variants would rename our members.
#undef CopyFile
#undef DeleteFile

#include <algorithm>
#include <utility>

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/ScopeExit.h"
#include "rtl/WideText.h"

namespace migwizard {

namespace {

// Paths this long or longer get the "\\?\" prefix, which lifts the system's
// limit of MAX_PATH characters (a folder's name must leave room for a 8.3
// file name, hence the 12).
constexpr std::size_t LongPathLength = MAX_PATH - 12;

// The system's name for `path`: UTF-16, and prefixed with "\\?\" (or
// "\\?\UNC\" for a network name) when it is long; such a name is taken
// literally, so it is made absolute and its separators turned first.
std::wstring SystemName(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  if (wide.size() < LongPathLength || wide.rfind(L"\\\\?\\", 0) == 0)
    return wide;
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0)
    return wide;
  std::wstring full(length, L'\0');
  full.resize(GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
  if (full.rfind(L"\\\\", 0) == 0)
    return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// The portable reason for the common errors, so that messages read the same
// on every platform; the system's own text for the others.
std::error_code SystemError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    case ERROR_DIR_NOT_EMPTY:
      return std::make_error_code(std::errc::directory_not_empty);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::device_or_resource_busy);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::read_only_file_system);
    default:
      return std::error_code(static_cast<int>(error), std::system_category());
  }
}

std::error_code LastSystemError() {
  return SystemError(GetLastError());
}

// "Cannot open file "x". No such file or directory"
[[noreturn]] void RaiseFileError(const char* action, const std::string& path, std::error_code error,
                                 const char* noun = "file") {
  std::string message = std::string("Cannot ") + action + " " + noun + " \"" + path + "\".";
  if (error)
    message += " " + error.message();
  throw EInOutError(message);
}

// Closes a handle when it goes out of scope.
class THandle {
 public:
  explicit THandle(HANDLE handle) : FHandle(handle) {}
  ~THandle() {
    if (Valid())
      CloseHandle(FHandle);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  bool Valid() const { return FHandle != INVALID_HANDLE_VALUE && FHandle != nullptr; }
  HANDLE Get() const { return FHandle; }
  HANDLE Release() { return std::exchange(FHandle, INVALID_HANDLE_VALUE); }

 private:
  HANDLE FHandle;
};

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return CreateFileW(SystemName(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
}

// The attributes of what `path` itself names, a final link not followed;
// INVALID_FILE_ATTRIBUTES when there is nothing of that name.
DWORD OwnAttributes(const std::string& path) {
  if (path.empty())
    return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(SystemName(path).c_str());
}

// True for the reparse points that lead elsewhere: symbolic links and
// junctions. Other reparse points (cloud placeholders, deduplicated files)
// are the files and folders they appear to be.
bool IsLinkTag(DWORD attributes, DWORD tag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         (tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT);
}

bool IsLinkReparsePoint(const std::string& path) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(SystemName(path).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return false;
  FindClose(find);
  return IsLinkTag(data.dwFileAttributes, data.dwReserved0);
}

bool IsRealFolder(const std::string& path) {
  const DWORD attributes = OwnAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         !IsLinkReparsePoint(path);
}

// The attributes of what `path` leads to, links followed.
DWORD FollowedAttributes(const std::string& path) {
  THandle file(Open(path, 0, ShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info))
    return INVALID_FILE_ATTRIBUTES;
  return info.dwFileAttributes;
}

// True when the open handle is a disk file that is not a folder.
bool IsDiskFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Opens a disk file for reading; anything else (a folder, a pipe, a device
// such as CON) is closed again before anything is read from it.
HANDLE OpenDiskFileForReading(const std::string& path, std::error_code& error) {
  THandle file(Open(path, GENERIC_READ, ShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
  if (!file.Valid()) {
    error = LastSystemError();
    return INVALID_HANDLE_VALUE;
  }
  if (!IsDiskFile(file.Get())) {
    error = std::make_error_code(std::errc::invalid_argument);
    return INVALID_HANDLE_VALUE;
  }
  return file.Release();
}

std::string ReadAll(HANDLE file, const std::string& path) {
  std::string content;
  // Room for the whole file at once.
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
    content.reserve(static_cast<std::size_t>(size.QuadPart));
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &count, nullptr))
      RaiseFileError("read", path, LastSystemError());
    if (count == 0)
      return content;
    content.append(buffer, count);
  }
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD count = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &count, nullptr))
      return false;
    bytes.remove_prefix(count);
  }
  return true;
}

// A file open for writing; every write is handed to the system at once.
class TDiskOutputFile : public TOutputFile {
 public:
  TDiskOutputFile(std::string path, HANDLE file) : FPath(std::move(path)), FFile(file) {}
  ~TDiskOutputFile() override {
    if (FFile != INVALID_HANDLE_VALUE)
      CloseHandle(FFile);
  }
  TDiskOutputFile(const TDiskOutputFile&) = delete;
  TDiskOutputFile& operator=(const TDiskOutputFile&) = delete;

  void Write(std::string_view bytes) override {
    if (FFile == INVALID_HANDLE_VALUE)
      RaiseFileError("write to", FPath, std::make_error_code(std::errc::bad_file_descriptor));
    if (!WriteAll(FFile, bytes))
      RaiseFileError("write to", FPath, LastSystemError());
  }

  void Close() override {
    if (FFile == INVALID_HANDLE_VALUE)
      return;
    if (!CloseHandle(std::exchange(FFile, INVALID_HANDLE_VALUE)))
      RaiseFileError("close", FPath, LastSystemError());
  }

 private:
  std::string FPath;
  HANDLE FFile;
};

// Opens `path` for writing, creating it when it does not exist, and empties
// it. A link at `path` is opened as itself (never followed) and refused, as
// is anything but a disk file; the file is emptied only after those checks.
HANDLE OpenForWritingNoFollow(const std::string& path) {
  THandle file(Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT));
  if (!file.Valid())
    RaiseFileError("create", path, LastSystemError());
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (GetFileInformationByHandleEx(file.Get(), FileAttributeTagInfo, &tag, sizeof tag) &&
      IsLinkTag(tag.FileAttributes, tag.ReparseTag))
    throw EInOutError("Cannot create file \"" + path + "\". It is a symbolic link.");
  if (!IsDiskFile(file.Get()))
    RaiseFileError("create", path, std::make_error_code(std::errc::invalid_argument));
  if (!SetEndOfFile(file.Get()))
    RaiseFileError("create", path, LastSystemError());
  return file.Release();
}

void WriteWhole(const std::string& path, HANDLE file, std::string_view bytes) {
  TDiskOutputFile output(path, file);
  output.Write(bytes);
  output.Close();
}

class TDiskFolderLock : public TFolderLock {
 public:
  explicit TDiskFolderLock(HANDLE file) : FFile(file) {}
  // Closing the handle removes the lock file (FILE_FLAG_DELETE_ON_CLOSE).
  ~TDiskFolderLock() override { CloseHandle(FFile); }
  TDiskFolderLock(const TDiskFolderLock&) = delete;
  TDiskFolderLock& operator=(const TDiskFolderLock&) = delete;

 private:
  HANDLE FFile;
};

// `name` inside `folder`.
std::string ChildPath(const std::string& folder, const char* name) {
  const bool hasSeparator = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
  return folder + (hasSeparator ? "" : "\\") + name;
}

}  // namespace

std::string TDiskFileSystem::ReadFile(const std::string& path) {
  std::error_code error;
  THandle file(OpenDiskFileForReading(path, error));
  if (!file.Valid()) {
    if (error == std::errc::invalid_argument)
      throw EInOutError("Cannot open file \"" + path + "\". It is not a regular file.");
    RaiseFileError("open", path, error);
  }
  return ReadAll(file.Get(), path);
}

void TDiskFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  WriteWhole(path, OpenForWritingNoFollow(path), bytes);
}

void TDiskFileSystem::CreateNewFile(const std::string& path, std::string_view bytes) {
  HANDLE file = Open(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE)
    RaiseFileError("create", path, LastSystemError());
  TScopeExit removeHalfWritten([&path] { ::DeleteFileW(SystemName(path).c_str()); });
  WriteWhole(path, file, bytes);
  removeHalfWritten.Release();
}

std::unique_ptr<TOutputFile> TDiskFileSystem::OpenForWriting(const std::string& path) {
  return std::make_unique<TDiskOutputFile>(path, OpenForWritingNoFollow(path));
}

bool TDiskFileSystem::WriteNewFile(const std::string& path, std::string_view bytes) {
  try {
    CreateNewFile(path, bytes);
  } catch (const EInOutError&) {
    return Failed(LastSystemError());
  }
  return true;
}

bool TDiskFileSystem::CopyFile(const std::string& source, const std::string& target) {
  std::error_code error;
  THandle in(OpenDiskFileForReading(source, error));
  if (!in.Valid())
    return Failed(error);
  return WriteNewFile(target, ReadAll(in.Get(), source));
}

// Backups are plain copies here.
bool TDiskFileSystem::CopyOrLinkFile(const std::string& source, const std::string& target) {
  return CopyFile(source, target);
}

bool TDiskFileSystem::RenameFile(const std::string& source, const std::string& target) {
  if (source.empty() || IsRealFolder(source))
    return Failed(std::make_error_code(std::errc::is_a_directory));
  // Replaces the target in one step, and returns only when the move is on
  // the disk.
  if (!MoveFileExW(SystemName(source).c_str(), SystemName(target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return Failed(LastSystemError());
  return true;
}

// The rename of the copy back waits for its own write-through here; there is
// nothing to start ahead of it.
void TDiskFileSystem::StartWritingOut(const std::string& /*path*/) {}

// Not told here: only the hint above asks, and it does nothing on Windows.
bool TDiskFileSystem::OnSameVolume(const std::string& /*first*/, const std::string& /*second*/) {
  return false;
}

bool TDiskFileSystem::DeleteFile(const std::string& path) {
  if (path.empty() || IsRealFolder(path))
    return Failed(std::make_error_code(std::errc::is_a_directory));
  const DWORD attributes = OwnAttributes(path);
  // A link to a folder is removed as a folder, which removes the link alone.
  const bool folderLink =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::wstring name = SystemName(path);
  if (!(folderLink ? RemoveDirectoryW(name.c_str()) : ::DeleteFileW(name.c_str())))
    return Failed(LastSystemError());
  return true;
}

TCreateFolderResult TDiskFileSystem::CreateFolder(const std::string& path) {
  if (path.empty())
    return TCreateFolderResult::crFailed;
  if (CreateDirectoryW(SystemName(path).c_str(), nullptr))
    return TCreateFolderResult::crCreated;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
    return TCreateFolderResult::crExists;
  Failed(SystemError(error));
  return TCreateFolderResult::crFailed;
}

bool TDiskFileSystem::RemoveFolder(const std::string& path) {
  if (path.empty() || !IsRealFolder(path))
    return Failed(std::make_error_code(std::errc::not_a_directory));
  if (!RemoveDirectoryW(SystemName(path).c_str()))
    return Failed(LastSystemError());
  return true;
}

bool TDiskFileSystem::FileExists(const std::string& path) {
  if (path.empty())
    return false;
  const DWORD attributes = FollowedAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool TDiskFileSystem::FolderExists(const std::string& path) {
  if (path.empty())
    return false;
  const DWORD attributes = FollowedAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<TFolderEntry> TDiskFileSystem::ReadFolder(const std::string& path) {
  if (path.empty() || !FolderExists(path))
    RaiseFileError("read", path, std::make_error_code(std::errc::no_such_file_or_directory),
                   "folder");
  std::vector<TFolderEntry> entries;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(SystemName(ChildPath(path, "*")).c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND)
      return entries;
    RaiseFileError("read", path, LastSystemError(), "folder");
  }
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..")
      continue;
    const bool link = IsLinkTag(data.dwFileAttributes, data.dwReserved0);
    const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !link;
    entries.push_back({Utf8FromWide(name), folder});
  } while (FindNextFileW(find, &data));
  const DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES)
    RaiseFileError("read", path, SystemError(error), "folder");
  std::sort(entries.begin(), entries.end(),
            [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
  return entries;
}

TFileKind TDiskFileSystem::KindOf(const std::string& path) {
  const DWORD attributes = OwnAttributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return TFileKind::fkNone;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsLinkReparsePoint(path))
    return TFileKind::fkLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return TFileKind::fkFolder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
    return TFileKind::fkOther;
  return TFileKind::fkRegular;
}

std::unique_ptr<TFolderLock> TDiskFileSystem::LockFolder(const std::string& path) {
  if (!IsRealFolder(path))
    RaiseFileError("lock", path, std::make_error_code(std::errc::not_a_directory), "folder");
  const std::string lockPath = ChildPath(path, LockFileName);
  // Shared with no one, and removed by the system when the handle closes,
  // also when the process dies.
  THandle file(Open(lockPath, GENERIC_READ | GENERIC_WRITE | DELETE, 0, CREATE_NEW,
                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED)
      return nullptr;
    if (error == ERROR_FILE_EXISTS) {
      // Held by another run when it cannot be opened; otherwise a file that
      // no run holds (left by a crash of the system, or someone else's),
      // which is never taken over.
      THandle other(Open(lockPath, GENERIC_READ, ShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
      if (!other.Valid() && GetLastError() == ERROR_SHARING_VIOLATION)
        return nullptr;
      throw EInOutError("Cannot lock folder \"" + path + "\". The file \"" + lockPath +
                        "\" is in the way; delete it when no run works on this folder.");
    }
    RaiseFileError("lock", path, SystemError(error), "folder");
  }
  OVERLAPPED whole{};
  if (!LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole))
    return nullptr;
  return std::make_unique<TDiskFolderLock>(file.Release());
}

bool TDiskFileSystem::IsReadOnly(const std::string& path) {
  const DWORD attributes = FollowedAttributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return false;
  // On a folder the read-only attribute only marks a customized folder;
  // whether files may be added is the folder's access control.
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!folder && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return true;
  THandle file(Open(path, folder ? FILE_ADD_FILE : GENERIC_WRITE, ShareAll, OPEN_EXISTING,
                    folder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL));
  return !file.Valid() && GetLastError() == ERROR_ACCESS_DENIED;
}

std::string TDiskFileSystem::TempFolder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  std::string folder = Utf8FromWide(std::wstring_view(buffer, length));
  // "C:\Temp\" without its separator, as other folder names are written;
  // a drive root keeps it.
  if (folder.size() > 3 && folder.back() == '\\')
    folder.pop_back();
  return folder;
}

}  // namespace migwizard
