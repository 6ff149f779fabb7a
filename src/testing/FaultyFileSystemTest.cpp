#include "testing/FaultyFileSystem.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

TEST(FaultyFileSystemTest, FailsTheChosenCallOnlyAndForwardsTheOthers) {
  TTempDir dir;
  TDiskFileSystem disk;
  TFaultyFileSystem fs(disk);
  WriteFileBytes(dir / "src", "data");
  fs.FailCall(TFileOperation::foCopyFile, 3);
  EXPECT_TRUE(fs.CopyFile(dir / "src", dir / "1"));
  EXPECT_TRUE(fs.CopyFile(dir / "src", dir / "2"));
  EXPECT_FALSE(fs.CopyFile(dir / "src", dir / "3"));
  EXPECT_TRUE(fs.CopyFile(dir / "src", dir / "4"));
  EXPECT_FALSE(disk.FileExists(dir / "3"));
  EXPECT_EQ(ReadFileBytes(dir / "4"), "data");
  EXPECT_EQ(fs.Calls(TFileOperation::foCopyFile), 4);
  EXPECT_EQ(fs.Failures(), 1);
}

TEST(FaultyFileSystemTest, FailsEveryWriteBelowAPath) {
  TTempDir dir;
  TDiskFileSystem disk;
  TFaultyFileSystem fs(disk);
  disk.CreateFolder(dir / "out");
  disk.CreateFolder(dir / "outside");
  fs.FailPath(TFileOperation::foWriteFile, dir / "out");
  fs.FailPath(TFileOperation::foWriteStream, dir / "out");
  fs.FailPath(TFileOperation::foCopyFile, dir / "out");

  EXPECT_THROW(fs.WriteFile(dir / "out/a.pas", "x"), EInOutError);
  fs.WriteFile(dir / "outside/a.pas", "x");  // a sibling whose name only starts alike
  auto file = fs.OpenForWriting(dir / "out/log.txt");
  EXPECT_THROW(file->Write("line"), EInOutError);
  EXPECT_FALSE(fs.CopyFile(dir / "outside/a.pas", dir / "out/b.pas"));
  EXPECT_EQ(ReadFileBytes(dir / "outside/a.pas"), "x");

  fs.ClearFaults();
  fs.WriteFile(dir / "out/a.pas", "y");
  EXPECT_EQ(ReadFileBytes(dir / "out/a.pas"), "y");
}

}  // namespace
}  // namespace migwizard
