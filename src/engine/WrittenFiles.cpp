#include "engine/WrittenFiles.h"

#include <charconv>
#include <filesystem>

#include "engine/BackupRestore.h"
#include "rtl/AtomicFile.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/Sha256.h"
#include "rtl/StringList.h"

namespace migwizard {

namespace {

const char* const RecordExtension = ".sha256";
constexpr std::size_t DigestLength = 64;

// "path=size digest"
std::string FormatEntry(const TWrittenFile& file) {
  return file.Path + "=" + std::to_string(file.Size) + " " + file.Sha256;
}

bool IsDigest(std::string_view text) {
  if (text.size() != DigestLength)
    return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return false;
  return true;
}

// The entry of one line, or false when the line is not one.
bool ParseEntry(std::string_view line, TWrittenFile& file) {
  const auto eq = line.find('=');
  const auto blank = line.rfind(' ');
  if (eq == std::string_view::npos || eq == 0 || blank == std::string_view::npos || blank < eq)
    return false;
  const std::string_view size = line.substr(eq + 1, blank - eq - 1);
  const std::string_view digest = line.substr(blank + 1);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value);
  if (size.empty() || error != std::errc() || end != size.data() + size.size() || !IsDigest(digest))
    return false;
  file = {std::string(line.substr(0, eq)), value, std::string(digest)};
  return true;
}

}  // namespace

TWrittenFile DescribeWrittenFile(const std::string& path, std::string_view bytes) {
  return {path, bytes.size(), Sha256Hex(bytes)};
}

std::string WrittenFilesPath(const std::string& undoPath) {
  std::filesystem::path path = PathOf(undoPath);
  if (path.extension() == RecordExtension)
    return undoPath + RecordExtension;
  return Utf8Of(path.replace_extension(RecordExtension));
}

void SaveWrittenFiles(TFileSystem& fileSystem, const std::string& undoPath,
                      const std::vector<TWrittenFile>& files) {
  std::string text;
  for (const TWrittenFile& file : files)
    text += FormatEntry(file) + "\r\n";
  WriteFileAtomically(fileSystem, WrittenFilesPath(undoPath), text);
}

std::vector<TWrittenFile> LoadWrittenFiles(TFileSystem& fileSystem, const std::string& undoPath) {
  const std::string path = WrittenFilesPath(undoPath);
  std::vector<TWrittenFile> files;
  if (!fileSystem.FileExists(path))
    return files;
  TStringList lines;
  lines.SetText(fileSystem.ReadFile(path));
  for (int i = 0; i < lines.Count(); ++i) {
    TWrittenFile file;
    if (ParseEntry(lines[i], file))
      files.push_back(std::move(file));
  }
  return files;
}

}  // namespace migwizard
