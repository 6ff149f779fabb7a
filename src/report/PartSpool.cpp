#include "report/PartSpool.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"
#include "rtl/TempFiles.h"

namespace migwizard {

// The named file is made exclusively by the file system, as the tool makes
// all its own files (the C library's "x" mode is not known everywhere), and
// only then opened: nothing planted at its name is opened or written through.
TPartSpool::TPartSpool(std::string what) : FWhat(std::move(what)), FFile(std::tmpfile()) {
  if (FFile != nullptr)
    return;
  const std::string name =
      TempNameBeside(Utf8Of(std::filesystem::temp_directory_path() / "migwizard-report"));
  if (!DefaultFileSystem().WriteNewFile(name, {}))
    Fail("no temporary file could be made.");
  FFile = std::fopen(name.c_str(), "w+b");
  if (FFile == nullptr) {
    DefaultFileSystem().DeleteFile(name);
    Fail("no temporary file could be made.");
  }
  FNamedFile = name;
}

TPartSpool::~TPartSpool() {
  std::fclose(FFile);
  if (!FNamedFile.empty())
    DefaultFileSystem().DeleteFile(FNamedFile);
}

void TPartSpool::Fail(const char* what) const {
  throw EInOutError("Cannot keep " + FWhat + ": " + what);
}

void TPartSpool::Add(const std::string& file, std::string_view bytes) {
  Write(bytes);
  const auto size = static_cast<std::size_t>(FSize - FPartStart);
  if (size > 0)
    FParts.push_back({file, FPartStart, size});
  FPartStart = FSize;
}

void TPartSpool::Write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), FFile) != bytes.size())
    Fail("the temporary file cannot be written.");
  FSize += static_cast<long>(bytes.size());
}

// A part that follows one of the same file joins it: a file's entries
// written one by one are one part.
void TPartSpool::EndPart(const std::string& file) {
  const auto size = static_cast<std::size_t>(FSize - FPartStart);
  FPartStart = FSize;
  if (size == 0)
    return;
  if (!FParts.empty() && FParts.back().File == file && FParts.back().Kept) {
    FParts.back().Size += size;
    return;
  }
  FParts.push_back({file, FSize - static_cast<long>(size), size});
}

void TPartSpool::LeaveOut(const std::string& file) {
  for (TPart& part : FParts) {
    if (part.File == file)
      part.Kept = false;
  }
}

int TPartSpool::Count() const {
  return static_cast<int>(
      std::count_if(FParts.begin(), FParts.end(), [](const TPart& part) { return part.Kept; }));
}

void TPartSpool::CopyTo(const std::function<void(std::string_view)>& write) const {
  if (std::fflush(FFile) != 0)
    Fail("the temporary file cannot be written.");
  std::string buffer(std::size_t{64} * 1024, '\0');
  for (const TPart& part : FParts) {
    if (!part.Kept)
      continue;
    if (std::fseek(FFile, part.Offset, SEEK_SET) != 0)
      Fail("the temporary file cannot be read.");
    for (std::size_t left = part.Size; left > 0;) {
      const std::size_t read = std::fread(buffer.data(), 1, std::min(left, buffer.size()), FFile);
      if (read == 0)
        Fail("the temporary file cannot be read.");
      write(std::string_view(buffer.data(), read));
      left -= read;
    }
  }
  std::fseek(FFile, 0, SEEK_END);
}

}  // namespace migwizard
