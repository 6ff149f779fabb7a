/*
 * Saves and loads a run's record as plain lines beside the undo file. Each written original
 * becomes "path=size digest". Backups, the root, the folder and the restored mark go on lines that
 * start with a tag. SaveRunRecord formats every part and writes the text atomically. LoadRunRecord
 * reads the text back line by line through ParseLine, which tries the tags first, falls back to an
 * entry and skips whatever reads as neither.
 */
#include "engine/WrittenFiles.h"

#include <charconv>
#include <filesystem>

#include "engine/BackupRestore.h"
#include "rtl/AtomicFile.h"
#include "rtl/Exceptions.h"
#include "rtl/FileKind.h"
#include "rtl/FileSystem.h"
#include "rtl/Sha256.h"
#include "rtl/StringList.h"

namespace migwizard {

namespace {

const char* const RecordExtension = ".sha256";
constexpr std::size_t DigestLength = 64;

// "path=size digest"
std::string FormatEntry(const TWrittenFile& file) {
  // e.g. "/p/a.pas=3 " followed by the 64 hex digits of the digest.
  return file.Path + "=" + std::to_string(file.Size) + " " + file.Sha256;
}

// Only exactly 64 lower-case hex digits count, so an upper-case or shortened digest makes its line
// unreadable.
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
  // The path ends at the first "=" and the digest starts after the last blank, so the path may
  // hold blanks, and the size is whatever lies between. "/p/a b.pas=4 <digest>" gives path "/p/a
  // b.pas" and size "4". A line with no "=", an empty path or no blank after the "=" is no entry.
  const auto eq = line.find('=');
  const auto blank = line.rfind(' ');
  if (eq == std::string_view::npos || eq == 0 || blank == std::string_view::npos || blank < eq)
    return false;
  const std::string_view size = line.substr(eq + 1, blank - eq - 1);
  const std::string_view digest = line.substr(blank + 1);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value);
  // The size must be all digits and fit in 64 bits; "/p/c.pas=x <digest>" fails on its size.
  if (size.empty() || error != std::errc() || end != size.data() + size.size() || !IsDigest(digest))
    return false;
  file = {std::string(line.substr(0, eq)), value, std::string(digest)};
  return true;
}

// The tagged lines: each starts with "*", which no full path does, and none
// reads as "size digest" after its "=", so an older version skips them.
constexpr std::string_view BackupTag = "*backup=";
constexpr std::string_view RootTag = "*root=";
constexpr std::string_view FolderTag = "*folder=";
constexpr std::string_view RestoredTag = "*restored=";

// "*backup=size digest path"
std::string FormatBackup(const TWrittenFile& backup) {
  return std::string(BackupTag) + std::to_string(backup.Size) + " " + backup.Sha256 + " " +
         backup.Path;
}

bool ParseBackup(std::string_view text, TWrittenFile& backup) {
  // The size ends at the first blank and the digest is the 64 characters after it. The path is
  // everything after the next blank, so it may hold blanks and "=". The length check demands that
  // blank and at least one character of path.
  const auto first = text.find(' ');
  if (first == std::string_view::npos || text.size() < first + 1 + DigestLength + 2)
    return false;
  const std::string_view digest = text.substr(first + 1, DigestLength);
  const std::string_view size = text.substr(0, first);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value);
  if (size.empty() || error != std::errc() || end != size.data() + size.size() ||
      !IsDigest(digest) || text[first + 1 + DigestLength] != ' ')
    return false;
  backup = {std::string(text.substr(first + 2 + DigestLength)), value, std::string(digest)};
  return true;
}

// Takes one line of the record in; a line that reads as nothing is skipped.
void ParseLine(std::string_view line, TRunRecord& record) {
  TWrittenFile file;
  // Tags are tried before ParseEntry, since every tagged line also holds an "=".
  if (line.substr(0, BackupTag.size()) == BackupTag) {
    if (ParseBackup(line.substr(BackupTag.size()), file))
      record.Backups.push_back(std::move(file));
  } else if (line.substr(0, RootTag.size()) == RootTag) {
    // A later root or folder line replaces an earlier one.
    record.Root = std::string(line.substr(RootTag.size()));
  } else if (line.substr(0, FolderTag.size()) == FolderTag) {
    record.Folder = std::string(line.substr(FolderTag.size()));
  } else if (line.substr(0, RestoredTag.size()) == RestoredTag) {
    // Only "1" marks a restore; any other value reads as not restored.
    record.Restored = line.substr(RestoredTag.size()) == "1";
  } else if (ParseEntry(line, file)) {
    record.Written.push_back(std::move(file));
  }
}

}  // namespace

TWrittenFile DescribeWrittenFile(const std::string& path, std::string_view bytes) {
  return {path, bytes.size(), Sha256Hex(bytes)};
}

std::string WrittenFilesPath(const std::string& undoPath) {
  std::filesystem::path path = PathOf(undoPath);
  // A path already ending in ".sha256" gets a second extension rather than a replaced one, so the
  // record never takes the undo file's own path. "/b/x.sha256" gives "/b/x.sha256.sha256", while
  // "/b/undo" just gains ".sha256".
  if (path.extension() == RecordExtension)
    return undoPath + RecordExtension;
  return Utf8Of(path.replace_extension(RecordExtension));
}

void SaveRunRecord(TFileSystem& fileSystem, const std::string& undoPath, const TRunRecord& record) {
  std::string text;
  // Each line ends in CR LF. An empty root or folder and a false restored mark write no line, so
  // they read back as the defaults.
  for (const TWrittenFile& file : record.Written)
    text += FormatEntry(file) + "\r\n";
  for (const TWrittenFile& backup : record.Backups)
    text += FormatBackup(backup) + "\r\n";
  if (!record.Root.empty())
    text += std::string(RootTag) + record.Root + "\r\n";
  if (!record.Folder.empty())
    text += std::string(FolderTag) + record.Folder + "\r\n";
  if (record.Restored)
    text += std::string(RestoredTag) + "1\r\n";
  WriteFileAtomically(fileSystem, WrittenFilesPath(undoPath), text);
}

void SaveWrittenFiles(TFileSystem& fileSystem, const std::string& undoPath,
                      const std::vector<TWrittenFile>& files) {
  TRunRecord record;
  record.Written = files;
  SaveRunRecord(fileSystem, undoPath, record);
}

TRunRecord LoadRunRecord(TFileSystem& fileSystem, const std::string& undoPath) {
  const std::string path = WrittenFilesPath(undoPath);
  TRunRecord record;
  const TFileKind kind = fileSystem.KindOf(path);
  // No record is no error: Exists stays false and both lists stay empty.
  if (kind == TFileKind::fkNone)
    return record;
  // The check comes before any read, so a FIFO is refused instead of waited on, and a folder never
  // passes for a missing record.
  if (kind != TFileKind::fkRegular)
    throw EInOutError("The record \"" + path +
                      "\" beside the undo file is not a regular file; it cannot be trusted.");
  TStringList lines;
  lines.SetText(fileSystem.ReadFile(path));
  record.Exists = true;
  for (int i = 0; i < lines.Count(); ++i)
    ParseLine(lines[i], record);
  return record;
}

}  // namespace migwizard
