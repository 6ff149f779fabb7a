#include "rtl/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <sys/stat.h>

#include "rtl/Exceptions.h"

namespace migwizard {

namespace fs = std::filesystem;

namespace {

// "Cannot open file "x". No such file or directory"
[[noreturn]] void RaiseFileError(const char* action, const std::string& path, int error) {
  std::string message = std::string("Cannot ") + action + " file \"" + path + "\".";
  if (error != 0)
    message += std::string(" ") + std::strerror(error);
  throw EInOutError(message);
}

std::FILE* OpenFile(const std::string& path, const char* mode, const char* action) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr)
    RaiseFileError(action, path, errno);
  return file;
}

void WriteBytes(std::FILE* file, std::string_view bytes, const std::string& path) {
  errno = 0;
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (!written || std::fflush(file) != 0)
    RaiseFileError("write to", path, errno);
}

// A file open for writing on stdio; every write is flushed to the system.
class TDiskOutputFile : public TOutputFile {
 public:
  explicit TDiskOutputFile(const std::string& path)
      : FPath(path), FFile(OpenFile(path, "wb", "create")) {}
  ~TDiskOutputFile() override {
    if (FFile != nullptr)
      std::fclose(FFile);
  }
  TDiskOutputFile(const TDiskOutputFile&) = delete;
  TDiskOutputFile& operator=(const TDiskOutputFile&) = delete;

  void Write(std::string_view bytes) override {
    if (FFile == nullptr)
      RaiseFileError("write to", FPath, EBADF);
    WriteBytes(FFile, bytes, FPath);
  }

  void Close() override {
    if (FFile == nullptr)
      return;
    std::FILE* file = FFile;
    FFile = nullptr;
    errno = 0;
    if (std::fclose(file) != 0)
      RaiseFileError("close", FPath, errno);
  }

 private:
  std::string FPath;
  std::FILE* FFile;
};

bool IsRealFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

}  // namespace

std::string TDiskFileSystem::ReadFile(const std::string& path) {
  std::FILE* file = OpenFile(path, "rb", "open");
  std::string content;
  // Room for the whole file at once, when it is a regular file.
  struct stat info {};
  if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  std::size_t count = 0;
  errno = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    content.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed)
    RaiseFileError("read", path, error);
  return content;
}

void TDiskFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  TDiskOutputFile file(path);
  file.Write(bytes);
  file.Close();
}

std::unique_ptr<TOutputFile> TDiskFileSystem::OpenForWriting(const std::string& path) {
  return std::make_unique<TDiskOutputFile>(path);
}

bool TDiskFileSystem::CopyFile(const std::string& source, const std::string& target) {
  std::error_code ec;
  return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool TDiskFileSystem::RenameFile(const std::string& source, const std::string& target) {
  if (source.empty() || IsRealFolder(source))
    return false;
  std::error_code ec;
  fs::rename(source, target, ec);
  return !ec;
}

bool TDiskFileSystem::DeleteFile(const std::string& path) {
  if (path.empty() || IsRealFolder(path))
    return false;
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

TCreateFolderResult TDiskFileSystem::CreateFolder(const std::string& path) {
  if (path.empty())
    return TCreateFolderResult::crFailed;
  std::error_code ec;
  if (fs::create_directory(path, ec))
    return TCreateFolderResult::crCreated;
  // A folder that exists leaves no error; a file of that name reports "exists".
  if (!ec || ec == std::errc::file_exists)
    return TCreateFolderResult::crExists;
  return TCreateFolderResult::crFailed;
}

bool TDiskFileSystem::RemoveFolder(const std::string& path) {
  if (path.empty() || !IsRealFolder(path))
    return false;
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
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

std::vector<TFolderEntry> TDiskFileSystem::ListFolder(const std::string& path) {
  std::vector<TFolderEntry> entries;
  if (path.empty())
    return entries;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    const bool isFolder = fs::is_directory(it->symlink_status(statusError));
    entries.push_back({it->path().filename().string(), isFolder});
  }
  std::sort(entries.begin(), entries.end(),
            [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
  return entries;
}

std::string TDiskFileSystem::TempFolder() {
#ifdef _WIN32
  std::error_code ec;
  return fs::temp_directory_path(ec).string();
#else
  const char* folder = std::getenv("TMPDIR");
  return (folder != nullptr && *folder != '\0') ? std::string(folder) : std::string("/tmp");
#endif
}

std::optional<TFilePermissions> TDiskFileSystem::GetPermissions(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status))
    return std::nullopt;
  return status.permissions();
}

bool TDiskFileSystem::SetPermissions(const std::string& path, TFilePermissions permissions) {
  std::error_code ec;
  fs::permissions(path, permissions, fs::perm_options::replace, ec);
  return !ec;
}

TFileSystem& DefaultFileSystem() {
  static TDiskFileSystem disk;
  return disk;
}

}  // namespace migwizard
