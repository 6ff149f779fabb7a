#include "rtl/AtomicFileStream.h"

#include <utility>

#include "rtl/AtomicFile.h"
#include "rtl/Exceptions.h"
#include "rtl/TempFiles.h"

namespace migwizard {

TAtomicFileStream::TAtomicFileStream(TFileSystem& fileSystem, std::string path)
    : FFileSystem(fileSystem), FPath(std::move(path)) {
  const TFileKind kind = FFileSystem.KindOf(FPath);
  if (kind != TFileKind::fkNone && kind != TFileKind::fkRegular)
    throw EInOutError("Cannot write file \"" + FPath + "\". It is not a regular file.");
  // Made exclusively, so that no file already there is ever written, then
  // opened to be written piece by piece.
  const std::string temporary = TempNameBeside(FPath);
  FFileSystem.CreateNewFile(temporary, {});
  try {
    FFile = FFileSystem.OpenForWriting(temporary);
  } catch (...) {
    FFileSystem.DeleteFile(temporary);
    throw;
  }
  FTemporary = temporary;
  FBlock.reserve(BlockSize + BlockSize / 4);
}

TAtomicFileStream::~TAtomicFileStream() {
  if (FTemporary.empty())
    return;
  try {
    FFile->Close();
  } catch (...) {  // NOLINT(bugprone-empty-catch): the file is deleted all the same
  }
  FFileSystem.DeleteFile(FTemporary);
}

void TAtomicFileStream::WriteBlock() {
  FFile->Write(FBlock);
  FBlock.clear();
}

void TAtomicFileStream::Commit() {
  WriteBlock();
  FFile->Close();
  if (!MoveFileOver(FFileSystem, FTemporary, FPath))
    throw EInOutError("Cannot write file \"" + FPath + "\". " + FFileSystem.LastError());
  // Where the rename fell back to a copy, the temporary file is still there.
  if (FFileSystem.FileExists(FTemporary))
    FFileSystem.DeleteFile(FTemporary);
  FTemporary.clear();
}

}  // namespace migwizard
