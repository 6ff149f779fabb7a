#include "rtl/AtomicFileStream.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rtl/Exceptions.h"
#include "testing/FaultyFileSystem.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

// A document of several blocks, written in small pieces.
std::string WriteDocument(TAtomicFileStream& out) {
  std::string whole;
  for (int i = 0; i < 300000; ++i) {
    const std::string piece = "line " + std::to_string(i) + "\n";
    out.Write(piece);
    whole += piece;
  }
  return whole;
}

int FilesIn(const TTempDir& dir) {
  const std::filesystem::directory_iterator entries(dir.Path());
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

TEST(AtomicFileStream, ReplacesTheTargetWholeOrLeavesItAsItWas) {
  const struct {
    const char* Fault;
    void (*Plant)(TFaultyFileSystem& fs, const std::string& dir);
  } cases[] = {
      {"none", [](TFaultyFileSystem&, const std::string&) {}},
      {"the opening of the new file",
       [](TFaultyFileSystem& fs, const std::string&) {
         fs.FailCall(TFileOperation::foOpenForWriting, 1);
       }},
      {"the second block's write",
       [](TFaultyFileSystem& fs, const std::string&) {
         fs.FailCall(TFileOperation::foWriteStream, 2);
       }},
      {"the rename and its copy",
       [](TFaultyFileSystem& fs, const std::string& dir) {
         fs.FailPath(TFileOperation::foRenameFile, dir);
         fs.FailPath(TFileOperation::foCopyFile, dir);
       }},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    WriteFileBytes(dir / "report.json", "old");
    TFaultyFileSystem faulty(DefaultFileSystem());
    c.Plant(faulty, dir.Path().string());
    std::string written;
    bool failed = false;
    try {
      TAtomicFileStream out(faulty, dir / "report.json");
      written = WriteDocument(out);
      out.Commit();
    } catch (const EInOutError&) {
      failed = true;
    }
    const bool faultPlanted = std::string(c.Fault) != "none";
    EXPECT_EQ(failed, faultPlanted) << c.Fault;
    EXPECT_EQ(ReadFileBytes(dir / "report.json"), faultPlanted ? "old" : written) << c.Fault;
    EXPECT_EQ(FilesIn(dir), 1) << c.Fault << ": a temporary file is left";
  }
}

}  // namespace
}  // namespace migwizard
