// The parts of TFileSystem and TDiskFileSystem that every platform shares;
// the disk operations themselves are in DiskFileSystemPosix.cpp and
// DiskFileSystemWindows.cpp.
#include "rtl/FileSystem.h"

#include <chrono>
#include <system_error>

#include "rtl/Exceptions.h"

namespace migwizard {

namespace fs = std::filesystem;

namespace {

// One per thread, so a failure on one thread never changes what LastError reports on another; it
// holds the last failure only, and a later success does not clear it.
thread_local std::error_code LastErrorCode;

}  // namespace

// Returns false so that a failing operation can end with `return Failed(ec)`.
bool TDiskFileSystem::Failed(std::error_code error) {
  LastErrorCode = error;
  return false;
}

std::string TDiskFileSystem::LastError() {
  // An empty error code gives "" instead of the system's text for success.
  return LastErrorCode ? LastErrorCode.message() : std::string();
}

std::filesystem::path PathOf(const std::string& utf8) {
  // Built from a u8string so the bytes are taken as UTF-8 on every platform; a plain narrow string
  // would be read in the ANSI code page on Windows.
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::vector<TFolderEntry> TFileSystem::ListFolder(const std::string& path) {
  try {
    // Only EInOutError becomes an empty list; any other exception passes to the caller.
    return ReadFolder(path);
  } catch (const EInOutError&) {
    return {};
  }
}

std::unique_ptr<TOutputFile> TFileSystem::CreateNewForWriting(const std::string& path) {
  // The empty file is made first, so a taken name throws before anything is opened; OpenForWriting
  // then writes into that new file.
  CreateNewFile(path, {});
  return OpenForWriting(path);
}

bool TFileSystem::WriteNewFile(const std::string& path, std::string_view bytes) {
  try {
    // Only EInOutError turns into false; other exceptions propagate.
    CreateNewFile(path, bytes);
  } catch (const EInOutError&) {
    return false;
  }
  return true;
}

std::string TFileSystem::ReadFileWithStatus(const std::string& path, TFileStatus& status) {
  // The path is looked at before it is read: kind, then identity, then bits. The kind reported is
  // fkLink or fkRegular only; ReadFile refuses anything that is not a regular file.
  status.Kind = KindOf(path) == TFileKind::fkLink ? TFileKind::fkLink : TFileKind::fkRegular;
  status.Identity = IdentityOf(path);
  status.Permissions = GetPermissions(path);
  return ReadFile(path);
}

void TFileSystem::WriteOutputFile(const std::string& path, std::string_view bytes,
                                  bool startWritingOut,
                                  const std::optional<TFilePermissions>& permissions) {
  WriteFile(path, bytes);
  // The bits are set only when they differ from the file's current bits, or when those cannot be
  // read.
  if (permissions && GetPermissions(path) != permissions)
    SetPermissions(path, *permissions);
  if (startWritingOut)
    StartWritingOut(path);
}

TFileStatus TFileSystem::StatusOf(const std::string& path) {
  TFileStatus status;
  status.Kind = KindOf(path);
  // For a link, a folder, nothing or anything else, Permissions and Identity stay empty.
  if (status.Kind != TFileKind::fkRegular)
    return status;
  status.Permissions = GetPermissions(path);
  status.Identity = IdentityOf(path);
  return status;
}

std::optional<TFileIdentity> TFileSystem::IdentityOf(const std::string& path) {
  std::error_code ec;
  const fs::path file = PathOf(path);
  // is_regular_file follows a link, so a link to a regular file gets its target's identity.
  if (!fs::is_regular_file(file, ec))
    return std::nullopt;
  const std::uintmax_t size = fs::file_size(file, ec);
  const fs::file_time_type modified = fs::last_write_time(file, ec);
  if (ec)
    return std::nullopt;
  TFileIdentity identity;
  identity.Size = size;
  // Nanoseconds since the epoch of file_time_type's clock; Device and Inode stay zero here.
  identity.ModifiedNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
  return identity;
}

std::optional<TFilePermissions> TDiskFileSystem::GetPermissions(const std::string& path) {
  std::error_code ec;
  // fs::status follows a link, so a link reports the bits of the file it points to.
  const fs::file_status status = fs::status(PathOf(path), ec);
  if (ec || !fs::exists(status))
    return std::nullopt;
  return status.permissions();
}

bool TDiskFileSystem::SetPermissions(const std::string& path, TFilePermissions permissions) {
  // Only a regular file's or a real folder's bits are set: a link planted
  // at `path` is not followed to some other file.
  const TFileKind kind = KindOf(path);
  if (kind != TFileKind::fkRegular && kind != TFileKind::fkFolder)
    return Failed(std::make_error_code(std::errc::invalid_argument));
  std::error_code ec;
  fs::permissions(PathOf(path), permissions, fs::perm_options::replace, ec);
  return ec ? Failed(ec) : true;
}

TFileSystem& DefaultFileSystem() {
  // A function-local static: built on the first call, and the same object for the rest of the
  // process.
  static TDiskFileSystem disk;
  return disk;
}

}  // namespace migwizard
