// A file of the tool's own written whole or not at all, piece by piece, for
// a document too large to build in memory first (a run's report): the pieces
// are gathered into large blocks that go to a new temporary file beside the
// target (TempFiles.h names it), and Commit renames that file over the
// target. Until then the target is as it was; a stream dropped before Commit
// (an error on the way) deletes its temporary file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rtl/FileSystem.h"

namespace migwizard {

class TAtomicFileStream {
 public:
  // Anything but a regular file at `path` (a link planted there) is refused.
  // Throws EInOutError naming the file and the reason.
  TAtomicFileStream(TFileSystem& fileSystem, std::string path);
  ~TAtomicFileStream();
  TAtomicFileStream(const TAtomicFileStream&) = delete;
  TAtomicFileStream& operator=(const TAtomicFileStream&) = delete;

  // Appends `bytes`; a full block goes to the temporary file. Errors throw
  // EInOutError naming the file and the reason.
  void Write(std::string_view bytes) {
    FBlock.append(bytes);
    if (FBlock.size() >= BlockSize)
      WriteBlock();
  }
  void Write(char byte) {
    FBlock.push_back(byte);
    if (FBlock.size() >= BlockSize)
      WriteBlock();
  }
  // Writes what is left, closes the file and renames it over the target
  // (which keeps its permission bits). Throws EInOutError naming the target
  // and the reason; the target is then unchanged.
  void Commit();

  const std::string& Path() const { return FPath; }

 private:
  static constexpr std::size_t BlockSize = std::size_t{1} << 20;

  void WriteBlock();

  TFileSystem& FFileSystem;
  std::string FPath;
  std::string FTemporary;
  std::unique_ptr<TOutputFile> FFile;
  std::string FBlock;
};

}  // namespace migwizard
