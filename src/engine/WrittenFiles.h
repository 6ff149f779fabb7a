// The record of what a replace run wrote: for every original it replaced,
// the size and SHA-256 digest of the content it put there. The record lies
// beside the undo file (RExpert.reu gets RExpert.sha256), so the undo file
// keeps the format every version reads. A restore compares each original
// with the record, to leave alone a file edited since the run. The format is
// described in docs/undo-file.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/FileSystem.h"

namespace migwizard {

struct TWrittenFile {
  std::string Path;
  std::uint64_t Size = 0;
  std::string Sha256;  // 64 lower-case hex digits

  bool operator==(const TWrittenFile&) const = default;
};

// The record entry of `bytes` written to `path`.
TWrittenFile DescribeWrittenFile(const std::string& path, std::string_view bytes);

// The record's path: the undo file's, with its extension replaced by ".sha256".
std::string WrittenFilesPath(const std::string& undoPath);

// The whole record of a run. Besides what the run wrote over each original,
// it names the backups the run made with the bytes each holds (only those may
// ever be deleted to make way for a later run), the folder the run worked on
// (its root: a restore writes nowhere else), the backup folder as it was
// named then (a tree moved together with its backup folder is found again),
// and whether a restore put every original back.
struct TRunRecord {
  bool Exists = false;  // a record was found beside the undo file
  std::vector<TWrittenFile> Written;
  std::vector<TWrittenFile> Backups;
  std::string Root;    // "" in a record of an older version
  std::string Folder;  // "" in a record of an older version
  bool Restored = false;
};

// Writes the record beside the undo file: to a temporary file first, then
// renamed over the old record, so a record is always whole. Throws
// EInOutError naming the file when it cannot be written. The paths must hold
// no "=", CR or LF (the run refuses such paths before it writes anything).
void SaveRunRecord(TFileSystem& fileSystem, const std::string& undoPath, const TRunRecord& record);

// A record naming only what was written (as an older version wrote it).
void SaveWrittenFiles(TFileSystem& fileSystem, const std::string& undoPath,
                      const std::vector<TWrittenFile>& files);

// The record beside the undo file; Exists is false when there is none (a run
// of an older version). Lines that do not read as an entry are skipped.
// Throws EInOutError naming the file when something else than a regular file
// stands in its place (a folder, a link) or it cannot be read: such a record
// cannot vouch for anything.
TRunRecord LoadRunRecord(TFileSystem& fileSystem, const std::string& undoPath);

}  // namespace migwizard
