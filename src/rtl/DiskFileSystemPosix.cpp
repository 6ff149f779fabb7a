// TDiskFileSystem on a POSIX system: descriptors opened without following a
// final link, flock on the folder itself for the lock of a run.
#include "rtl/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "rtl/Exceptions.h"
#include "rtl/ScopeExit.h"

namespace migwizard {

namespace fs = std::filesystem;

namespace {

// The reason of a failed Boolean operation, from an errno value.
std::error_code ErrnoError(int error) {
  return std::error_code(error, std::generic_category());
}

// "Cannot open file "x". No such file or directory"
[[noreturn]] void RaiseFileError(const char* action, const std::string& path, int error,
                                 const char* noun = "file") {
  std::string message = std::string("Cannot ") + action + " " + noun + " \"" + path + "\".";
  if (error != 0)
    message += std::string(" ") + std::strerror(error);
  throw EInOutError(message);
}

// Closes a descriptor when it goes out of scope.
class TFileHandle {
 public:
  explicit TFileHandle(int fd) : FFd(fd) {}
  ~TFileHandle() {
    if (FFd >= 0)
      ::close(FFd);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  int Get() const { return FFd; }
  int Release() { return std::exchange(FFd, -1); }
  void Reset(int fd) {
    if (FFd >= 0)
      ::close(FFd);
    FFd = fd;
  }

 private:
  int FFd;
};

// Opens a regular file for reading. O_NONBLOCK keeps the open of a FIFO from
// waiting for a writer; the kind is checked on the open descriptor, whose
// status goes to `info` when asked for. The flag stays: it changes nothing in
// the reading of a regular file, and leaving it saves two calls per file.
// `flags` are added to the open's (O_NOFOLLOW refuses a final link).
int OpenRegularForReading(const std::string& path, struct stat* info = nullptr, int flags = 0) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags);
  if (fd < 0)
    return -1;
  struct stat own {};
  struct stat& status = info != nullptr ? *info : own;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

TFileIdentity IdentityOfStatus(const struct stat& info) {
  TFileIdentity identity;
  identity.Size = static_cast<std::uintmax_t>(info.st_size);
  identity.ModifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                        static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  identity.Device = static_cast<std::uint64_t>(info.st_dev);
  identity.Inode = static_cast<std::uint64_t>(info.st_ino);
  return identity;
}

TFileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode))
    return TFileKind::fkRegular;
  if (S_ISDIR(mode))
    return TFileKind::fkFolder;
  if (S_ISLNK(mode))
    return TFileKind::fkLink;
  return TFileKind::fkOther;
}

TFilePermissions PermissionsOfStatus(const struct stat& info) {
  return static_cast<TFilePermissions>(info.st_mode & 07777);
}

// Reads straight into the result: the size the file had when opened first,
// then whatever it grew by since. A read that fills less than it was offered
// ends at the end of the file: no further read is made to be told so.
std::string ReadAll(int fd, const std::string& path, off_t size) {
  const std::size_t expected = size > 0 ? static_cast<std::size_t>(size) : 0;
  std::string content(expected + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size())
      content.resize(content.size() * 2);
    const ssize_t count = ::read(fd, content.data() + filled, content.size() - filled);
    if (count == 0)
      break;
    if (count < 0) {
      if (errno == EINTR)
        continue;
      RaiseFileError("read", path, errno);
    }
    const bool atEnd = filled + static_cast<std::size_t>(count) < content.size();
    filled += static_cast<std::size_t>(count);
    if (atEnd)
      break;
  }
  content.resize(filled);
  return content;
}

// The error of a file that could not be opened for reading.
[[noreturn]] void RaiseOpenError(const std::string& path, int error) {
  if (error == EINVAL)
    throw EInOutError("Cannot open file \"" + path + "\". It is not a regular file.");
  RaiseFileError("open", path, error);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// Creates a file for writing only when the name is free (a link there is
// never followed); -1 with errno otherwise.
int OpenNewFile(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Copies the rest of `in` onto `out`, inside the kernel where it can
// (copy_file_range: no pass through this process, a shared extent on file
// systems that have them), else through a buffer. A kernel copy that ends
// before the size the file had (a file system that reports no content to
// it) goes on through the buffer, so the copy is whole either way.
bool CopyContent(int in, int out, off_t size) {
#ifdef __linux__
  for (off_t copied = 0; copied < size;) {
    const ssize_t count =
        ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(size - copied), 0);
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      break;
    copied += count;
  }
#else
  (void)size;
#endif
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(in, buffer, sizeof buffer);
    if (count == 0)
      return true;
    if (count < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(count))))
      return false;
  }
}

// A file open for writing; every write is handed to the system at once.
class TDiskOutputFile : public TOutputFile {
 public:
  TDiskOutputFile(std::string path, int fd) : FPath(std::move(path)), FFd(fd) {}
  ~TDiskOutputFile() override {
    if (FFd >= 0)
      ::close(FFd);
  }
  TDiskOutputFile(const TDiskOutputFile&) = delete;
  TDiskOutputFile& operator=(const TDiskOutputFile&) = delete;

  void Write(std::string_view bytes) override {
    if (FFd < 0)
      RaiseFileError("write to", FPath, EBADF);
    if (!WriteAll(FFd, bytes))
      RaiseFileError("write to", FPath, errno);
  }

  // Starts the writing out of what was written (see StartWritingOut).
  void StartWritingOut() {
#ifdef __linux__
    if (FFd >= 0)
      ::sync_file_range(FFd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  }

  void Close() override {
    if (FFd < 0)
      return;
    const int fd = std::exchange(FFd, -1);
    if (::close(fd) != 0)
      RaiseFileError("close", FPath, errno);
  }

 private:
  std::string FPath;
  int FFd;
};

// Opens `path` for writing with `flags` added; a final link is never
// followed, and anything but a regular file is refused.
int OpenForWritingNoFollow(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags, 0666);
  if (fd < 0 && errno == ELOOP)
    throw EInOutError("Cannot create file \"" + path + "\". It is a symbolic link.");
  if (fd < 0)
    RaiseFileError("create", path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    RaiseFileError("create", path, EINVAL);
  }
  return fd;
}

void WriteWhole(const std::string& path, int fd, std::string_view bytes) {
  TDiskOutputFile file(path, fd);
  file.Write(bytes);
  file.Close();
}

bool IsRealFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

class TDiskFolderLock : public TFolderLock {
 public:
  explicit TDiskFolderLock(int fd) : FFd(fd) {}
  ~TDiskFolderLock() override { ::close(FFd); }
  TDiskFolderLock(const TDiskFolderLock&) = delete;
  TDiskFolderLock& operator=(const TDiskFolderLock&) = delete;

 private:
  int FFd;
};

}  // namespace

std::string TDiskFileSystem::ReadFile(const std::string& path) {
  struct stat info {};
  TFileHandle file(OpenRegularForReading(path, &info));
  if (file.Get() < 0)
    RaiseOpenError(path, errno);
  return ReadAll(file.Get(), path, info.st_size);
}

// The path is opened without following a final link first: a file that is
// no link (the usual case) is then known as such without another look.
std::string TDiskFileSystem::ReadFileWithStatus(const std::string& path, TFileStatus& status) {
  struct stat info {};
  status.Kind = TFileKind::fkRegular;
  TFileHandle file(OpenRegularForReading(path, &info, O_NOFOLLOW));
  if (file.Get() < 0 && errno == ELOOP) {
    status.Kind = TFileKind::fkLink;
    file.Reset(OpenRegularForReading(path, &info));
  }
  if (file.Get() < 0)
    RaiseOpenError(path, errno);
  status.Identity = IdentityOfStatus(info);
  status.Permissions = PermissionsOfStatus(info);
  return ReadAll(file.Get(), path, info.st_size);
}

void TDiskFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  WriteWhole(path, OpenForWritingNoFollow(path, O_TRUNC), bytes);
}

// The file is made anew and exclusively, which no link or other kind of
// entry can take the place of, so it needs no look. A regular file there
// already (an output written twice, maybe given bits that keep it from being
// written again) is removed first; anything else there is refused as
// WriteFile refuses it.
void TDiskFileSystem::WriteOutputFile(const std::string& path, std::string_view bytes,
                                      bool startWritingOut,
                                      const std::optional<TFilePermissions>& permissions) {
  int fd = OpenNewFile(path);
  if (fd < 0 && errno == EEXIST) {
    const TFileKind kind = KindOf(path);
    if (kind == TFileKind::fkLink)
      throw EInOutError("Cannot create file \"" + path + "\". It is a symbolic link.");
    if (kind != TFileKind::fkRegular)
      RaiseFileError("create", path, EINVAL);
    if (::unlink(path.c_str()) == 0)
      fd = OpenNewFile(path);
  }
  if (fd < 0)
    RaiseFileError("create", path, errno);
  TDiskOutputFile file(path, fd);
  if (permissions && ::fchmod(fd, static_cast<mode_t>(*permissions) & 07777) != 0)
    RaiseFileError("create", path, errno);
  file.Write(bytes);
  if (startWritingOut)
    file.StartWritingOut();
  file.Close();
}

void TDiskFileSystem::CreateNewFile(const std::string& path, std::string_view bytes) {
  const int fd = OpenNewFile(path);
  if (fd < 0)
    RaiseFileError("create", path, errno);
  TScopeExit removeHalfWritten([&path] { ::unlink(path.c_str()); });
  WriteWhole(path, fd, bytes);
  removeHalfWritten.Release();
}

bool TDiskFileSystem::WriteNewFile(const std::string& path, std::string_view bytes) {
  TFileHandle file(OpenNewFile(path));
  if (file.Get() < 0)
    return Failed(ErrnoError(errno));
  TScopeExit removeHalfWritten([&path] { ::unlink(path.c_str()); });
  if (!WriteAll(file.Get(), bytes) || ::close(file.Release()) != 0)
    return Failed(ErrnoError(errno));
  removeHalfWritten.Release();
  return true;
}

std::unique_ptr<TOutputFile> TDiskFileSystem::OpenForWriting(const std::string& path) {
  const int fd = OpenForWritingNoFollow(path, 0);
  if (::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    RaiseFileError("create", path, error);
  }
  return std::make_unique<TDiskOutputFile>(path, fd);
}

std::unique_ptr<TOutputFile> TDiskFileSystem::CreateNewForWriting(const std::string& path) {
  const int fd = OpenNewFile(path);
  if (fd < 0)
    RaiseFileError("create", path, errno);
  return std::make_unique<TDiskOutputFile>(path, fd);
}

bool TDiskFileSystem::CopyFile(const std::string& source, const std::string& target) {
  struct stat from {};
  TFileHandle in(OpenRegularForReading(source, &from));
  if (in.Get() < 0)
    return Failed(ErrnoError(errno));
  TFileHandle out(OpenNewFile(target));
  if (out.Get() < 0)
    return Failed(ErrnoError(errno));
  // A copy cut short is never left behind.
  TScopeExit removeHalfWritten([&target] { ::unlink(target.c_str()); });
  // The copy is no more open than its source (a backup of a private form
  // stays private), before any byte is in it.
  if (::fchmod(out.Get(), from.st_mode & 0777) != 0)
    return Failed(ErrnoError(errno));
  if (!CopyContent(in.Get(), out.Get(), from.st_size) || ::close(out.Release()) != 0)
    return Failed(ErrnoError(errno));
  removeHalfWritten.Release();
  return true;
}

// A hard link, when the source is a regular file with no other name and the
// target's folder is on its file system; the new name is checked to hold that
// very file (nothing took the source's place meanwhile), else it goes and the
// bytes are copied.
bool TDiskFileSystem::CopyOrLinkFile(const std::string& source, const std::string& target) {
  struct stat original {};
  if (::lstat(source.c_str(), &original) == 0 && S_ISREG(original.st_mode) &&
      original.st_nlink == 1 && ::link(source.c_str(), target.c_str()) == 0) {
    struct stat linked {};
    if (::lstat(target.c_str(), &linked) == 0 && S_ISREG(linked.st_mode) &&
        linked.st_ino == original.st_ino && linked.st_dev == original.st_dev)
      return true;
    ::unlink(target.c_str());
  }
  return CopyFile(source, target);
}

std::optional<TFileIdentity> TDiskFileSystem::IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  return IdentityOfStatus(info);
}

// The new name is looked at once, after the link: it shows the file the
// link reached, whatever took the source's place meanwhile.
bool TDiskFileSystem::LinkUnchanged(const std::string& source, const std::string& target,
                                    const TFileIdentity& identity) {
  if (::link(source.c_str(), target.c_str()) != 0)
    return Failed(ErrnoError(errno));
  struct stat linked {};
  if (::lstat(target.c_str(), &linked) == 0 && S_ISREG(linked.st_mode) && linked.st_nlink == 2 &&
      IdentityOfStatus(linked) == identity)
    return true;
  ::unlink(target.c_str());
  return false;
}

bool TDiskFileSystem::RenameFile(const std::string& source, const std::string& target) {
  if (source.empty() || IsRealFolder(source))
    return Failed(ErrnoError(EISDIR));
  if (::rename(source.c_str(), target.c_str()) != 0)
    return Failed(ErrnoError(errno));
  return true;
}

bool TDiskFileSystem::RenameOver(const std::string& source, const std::string& target) {
  if (::rename(source.c_str(), target.c_str()) != 0)
    return Failed(ErrnoError(errno));
  return true;
}

// Starts the writing out of a file's dirty pages without waiting for it. On
// ext4 a rename over an existing file writes the renamed file out first, and
// the copy back renames every output on one thread; started here, that work
// runs on the thread that wrote the file. Only a regular file is touched.
void TDiskFileSystem::StartWritingOut(const std::string& path) {
#ifdef __linux__
  TFileHandle file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.Get() >= 0 && ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode))
    ::sync_file_range(file.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)path;
#endif
}

bool TDiskFileSystem::DeleteFile(const std::string& path) {
  if (path.empty() || IsRealFolder(path))
    return Failed(ErrnoError(EISDIR));
  if (::unlink(path.c_str()) != 0)
    return Failed(ErrnoError(errno));
  return true;
}

TCreateFolderResult TDiskFileSystem::CreateFolder(const std::string& path) {
  if (path.empty())
    return TCreateFolderResult::crFailed;
  if (::mkdir(path.c_str(), 0777) == 0)
    return TCreateFolderResult::crCreated;
  if (errno == EEXIST)
    return TCreateFolderResult::crExists;
  Failed(ErrnoError(errno));
  return TCreateFolderResult::crFailed;
}

bool TDiskFileSystem::RemoveFolder(const std::string& path) {
  if (path.empty() || !IsRealFolder(path))
    return Failed(ErrnoError(ENOTDIR));
  if (::rmdir(path.c_str()) != 0)
    return Failed(ErrnoError(errno));
  return true;
}

bool TDiskFileSystem::FileExists(const std::string& path) {
  if (path.empty())
    return false;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool TDiskFileSystem::FolderExists(const std::string& path) {
  if (path.empty())
    return false;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::vector<TFolderEntry> TDiskFileSystem::ReadFolder(const std::string& path) {
  std::vector<TFolderEntry> entries;
  if (path.empty())
    RaiseFileError("read", path, ENOENT, "folder");
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    // The kinds the folder's listing gave: a file is not looked at again,
    // and a link is never taken for the folder it may lead to.
    std::error_code statusError;
    const bool isFolder = !it->is_symlink(statusError) && it->is_directory(statusError);
    entries.push_back({it->path().filename().string(), isFolder});
  }
  if (ec)
    RaiseFileError("read", path, ec.value(), "folder");
  std::sort(entries.begin(), entries.end(),
            [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
  return entries;
}

bool TDiskFileSystem::OnSameVolume(const std::string& first, const std::string& second) {
  struct stat one {};
  struct stat other {};
  return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 &&
         one.st_dev == other.st_dev;
}

TFileKind TDiskFileSystem::KindOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::lstat(path.c_str(), &info) != 0)
    return TFileKind::fkNone;
  return KindOfMode(info.st_mode);
}

TFileStatus TDiskFileSystem::StatusOf(const std::string& path) {
  TFileStatus status;
  struct stat info {};
  if (path.empty() || ::lstat(path.c_str(), &info) != 0)
    return status;
  status.Kind = KindOfMode(info.st_mode);
  if (status.Kind == TFileKind::fkRegular) {
    status.Permissions = PermissionsOfStatus(info);
    status.Identity = IdentityOfStatus(info);
  }
  return status;
}

std::unique_ptr<TFolderLock> TDiskFileSystem::LockFolder(const std::string& path) {
  TFileHandle folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0)
    RaiseFileError("lock", path, errno, "folder");
  if (::flock(folder.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      return nullptr;
    RaiseFileError("lock", path, errno, "folder");
  }
  return std::make_unique<TDiskFolderLock>(folder.Release());
}

bool TDiskFileSystem::IsReadOnly(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return true;
  return ::access(path.c_str(), W_OK) != 0;
}

bool TDiskFileSystem::IsReadOnlyWith(const std::string& path, TFilePermissions permissions) {
  const auto bits = static_cast<mode_t>(permissions);
  if ((bits & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return true;
  return ::access(path.c_str(), W_OK) != 0;
}

std::string TDiskFileSystem::TempFolder() {
  const char* folder = std::getenv("TMPDIR");
  return (folder != nullptr && *folder != '\0') ? std::string(folder) : std::string("/tmp");
}

}  // namespace migwizard
