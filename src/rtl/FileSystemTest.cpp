#include "rtl/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "rtl/Exceptions.h"
#include "testing/Environment.h"
#include "testing/PlantedFiles.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::MakeFifo;
using testkit::MakeLink;
using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

class TDiskFileSystemTest : public ::testing::Test {
 protected:
  TTempDir FDir;
  TDiskFileSystem FFs;
};

TEST_F(TDiskFileSystemTest, WholeFilesRoundTripEveryByte) {
  const std::string bytes("a\r\nb\0c\xff\n", 9);
  FFs.WriteFile(FDir / "f.bin", bytes);
  EXPECT_EQ(FFs.ReadFile(FDir / "f.bin"), bytes);
  FFs.WriteFile(FDir / "f.bin", "short");
  EXPECT_EQ(FFs.ReadFile(FDir / "f.bin"), "short");
  FFs.WriteFile(FDir / "empty", "");
  EXPECT_EQ(FFs.ReadFile(FDir / "empty"), "");
}

TEST_F(TDiskFileSystemTest, FileErrorsNameTheFile) {
  const std::string missing = FDir / "missing.pas";
  try {
    FFs.ReadFile(missing);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("\"" + missing + "\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(FFs.WriteFile(FDir / "no/such/folder.txt", "x"), EInOutError);
  EXPECT_THROW(FFs.OpenForWriting(FDir / "no/such/folder.txt"), EInOutError);
  EXPECT_THROW(FFs.ReadFile(FDir.Path().string()), EInOutError);  // a folder
}

TEST_F(TDiskFileSystemTest, OpenFileReplacesOldContentAndFlushesEachWrite) {
  WriteFileBytes(FDir / "log.txt", "old content that is longer");
  auto file = FFs.OpenForWriting(FDir / "log.txt");
  file->Write("one\r\n");
  EXPECT_EQ(ReadFileBytes(FDir / "log.txt"), "one\r\n");
  file->Write("two\r\n");
  file->Close();
  file->Close();
  EXPECT_EQ(ReadFileBytes(FDir / "log.txt"), "one\r\ntwo\r\n");
  EXPECT_THROW(file->Write("late"), EInOutError);
}

TEST_F(TDiskFileSystemTest, CopyMakesNewFilesOnlyRenameAndDeleteNeverTouchFolders) {
  WriteFileBytes(FDir / "a.pas", "new");
  WriteFileBytes(FDir / "b.pas", "old");
  EXPECT_FALSE(FFs.CopyFile(FDir / "a.pas", FDir / "b.pas"));
  EXPECT_EQ(ReadFileBytes(FDir / "b.pas"), "old");
  EXPECT_TRUE(FFs.CopyFile(FDir / "a.pas", FDir / "copy.pas"));
  EXPECT_EQ(ReadFileBytes(FDir / "copy.pas"), "new");
  EXPECT_FALSE(FFs.CopyFile(FDir / "missing", FDir / "c.pas"));

  WriteFileBytes(FDir / "c.pas", "third");
  EXPECT_TRUE(FFs.RenameFile(FDir / "c.pas", FDir / "a.pas"));
  EXPECT_EQ(ReadFileBytes(FDir / "a.pas"), "third");
  EXPECT_FALSE(FFs.FileExists(FDir / "c.pas"));

  std::filesystem::create_directory(FDir / "sub");
  EXPECT_FALSE(FFs.DeleteFile(FDir / "sub"));
  EXPECT_FALSE(FFs.RenameFile(FDir / "sub", FDir / "sub2"));
  EXPECT_TRUE(FFs.DeleteFile(FDir / "a.pas"));
  EXPECT_FALSE(FFs.DeleteFile(FDir / "a.pas"));
  EXPECT_FALSE(FFs.DeleteFile(""));
}

// A file larger than any read or copy buffer comes through whole. A backup
// copy may share the original's file only while that file has no other name
// (it is then replaced whole, never written into); a file with other names
// or a link's target is copied, and a taken name is never overwritten.
TEST_F(TDiskFileSystemTest, CopiesAndBackupCopiesKeepEveryByteAndShareNoFileWithOtherNames) {
  namespace fs = std::filesystem;
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7 + i / 251);
  WriteFileBytes(FDir / "big.dfm", big);
  EXPECT_EQ(FFs.ReadFile(FDir / "big.dfm"), big);
  ASSERT_TRUE(FFs.CopyFile(FDir / "big.dfm", FDir / "copy.dfm"));
  EXPECT_EQ(ReadFileBytes(FDir / "copy.dfm"), big);
  EXPECT_FALSE(fs::equivalent(FDir / "copy.dfm", FDir / "big.dfm"));

  ASSERT_TRUE(FFs.CopyOrLinkFile(FDir / "big.dfm", FDir / "backup.dfm"));
  EXPECT_EQ(ReadFileBytes(FDir / "backup.dfm"), big);
#ifndef _WIN32
  EXPECT_TRUE(fs::equivalent(FDir / "backup.dfm", FDir / "big.dfm"));
#endif
  ASSERT_TRUE(FFs.CopyOrLinkFile(FDir / "big.dfm", FDir / "second.dfm"));
  EXPECT_FALSE(fs::equivalent(FDir / "second.dfm", FDir / "big.dfm"));
  EXPECT_EQ(ReadFileBytes(FDir / "second.dfm"), big);

  EXPECT_FALSE(FFs.CopyOrLinkFile(FDir / "copy.dfm", FDir / "second.dfm"));
  EXPECT_EQ(ReadFileBytes(FDir / "second.dfm"), big);
  if (MakeLink(FDir / "copy.dfm", FDir / "link.dfm")) {
    ASSERT_TRUE(FFs.CopyOrLinkFile(FDir / "link.dfm", FDir / "of-link.dfm"));
    EXPECT_EQ(fs::symlink_status(FDir / "of-link.dfm").type(), fs::file_type::regular);
    EXPECT_FALSE(fs::equivalent(FDir / "of-link.dfm", FDir / "copy.dfm"));
    EXPECT_EQ(ReadFileBytes(FDir / "of-link.dfm"), big);
  }
}

TEST_F(TDiskFileSystemTest, FoldersAreCreatedAndRemovedOneAtATime) {
  EXPECT_EQ(FFs.CreateFolder(FDir / "A"), TCreateFolderResult::crCreated);
  EXPECT_EQ(FFs.CreateFolder(FDir / "A"), TCreateFolderResult::crExists);
  WriteFileBytes(FDir / "file", "x");
  EXPECT_EQ(FFs.CreateFolder(FDir / "file"), TCreateFolderResult::crExists);
  EXPECT_EQ(FFs.CreateFolder(FDir / "B/C"), TCreateFolderResult::crFailed);
  EXPECT_EQ(FFs.CreateFolder(""), TCreateFolderResult::crFailed);
  EXPECT_TRUE(FFs.FolderExists(FDir / "A"));
  EXPECT_FALSE(FFs.FileExists(FDir / "A"));
  EXPECT_TRUE(FFs.FileExists(FDir / "file"));
  EXPECT_FALSE(FFs.FolderExists(FDir / "file"));

  WriteFileBytes(FDir / "A/inner", "x");
  EXPECT_FALSE(FFs.RemoveFolder(FDir / "A"));
  EXPECT_FALSE(FFs.RemoveFolder(FDir / "file"));
  EXPECT_TRUE(FFs.DeleteFile(FDir / "A/inner"));
  EXPECT_TRUE(FFs.RemoveFolder(FDir / "A"));
  EXPECT_FALSE(FFs.FolderExists(FDir / "A"));
}

TEST_F(TDiskFileSystemTest, ListFolderIsSortedAndDoesNotFollowLinksToFolders) {
  WriteFileBytes(FDir / "b.pas", "");
  WriteFileBytes(FDir / "a.dfm", "");
  WriteFileBytes(FDir / "sub/x", "");
  if (!MakeLink(FDir / "sub", FDir / "link"))
    GTEST_SKIP() << "Symbolic links cannot be made on this system";
  const std::vector<TFolderEntry> expected = {
      {"a.dfm", false}, {"b.pas", false}, {"link", false}, {"sub", true}};
  EXPECT_EQ(FFs.ListFolder(FDir.Path().string()), expected);
  EXPECT_TRUE(FFs.ListFolder(FDir / "missing").empty());
  EXPECT_TRUE(FFs.ListFolder("").empty());
  EXPECT_THROW(FFs.ReadFolder(FDir / "missing"), EInOutError);
}

// What a hostile tree plants where the tool reads or writes: nothing is read
// from anything but a regular file, nothing is written through a link, and
// nothing that exists is taken for a new file.
TEST_F(TDiskFileSystemTest, HostileNamesAreRefusedNeverFollowedOrWaitedOn) {
  WriteFileBytes(FDir / "outside.txt", "keep");
  if (!MakeLink(FDir / "outside.txt", FDir / "link"))
    GTEST_SKIP() << "Symbolic links cannot be made on this system";
  EXPECT_THROW(FFs.WriteFile(FDir / "link", "x"), EInOutError);
  EXPECT_THROW(FFs.OpenForWriting(FDir / "link"), EInOutError);
  EXPECT_THROW(FFs.CreateNewFile(FDir / "link", "x"), EInOutError);
  EXPECT_THROW(FFs.CreateNewFile(FDir / "outside.txt", "x"), EInOutError);
  EXPECT_FALSE(FFs.CopyFile(FDir / "outside.txt", FDir / "link"));
  EXPECT_FALSE(FFs.SetPermissions(FDir / "link", std::filesystem::perms::none));
  FFs.StartWritingOut(FDir / "link");
  FFs.StartWritingOut(FDir / "none");
  EXPECT_EQ(ReadFileBytes(FDir / "outside.txt"), "keep");
  EXPECT_EQ(FFs.KindOf(FDir / "link"), TFileKind::fkLink);
  EXPECT_EQ(FFs.KindOf(FDir / "outside.txt"), TFileKind::fkRegular);
  EXPECT_EQ(FFs.KindOf(FDir / "none"), TFileKind::fkNone);
  EXPECT_EQ(FFs.ReadFile(FDir / "link"), "keep");  // reading follows a link
}

TEST_F(TDiskFileSystemTest, AFifoIsNeitherReadNorWaitedOn) {
  if (!MakeFifo(FDir / "fifo.pas"))
    GTEST_SKIP() << "Linux only: FIFOs";
  EXPECT_THROW(FFs.ReadFile(FDir / "fifo.pas"), EInOutError);
  EXPECT_FALSE(FFs.CopyFile(FDir / "fifo.pas", FDir / "copy"));
  FFs.StartWritingOut(FDir / "fifo.pas");  // a hint only: returns at once
  EXPECT_EQ(FFs.KindOf(FDir / "fifo.pas"), TFileKind::fkOther);
}

TEST_F(TDiskFileSystemTest, TellsWhetherTwoPathsLieOnOneVolume) {
  WriteFileBytes(FDir / "a.pas", "x");
  EXPECT_FALSE(FFs.OnSameVolume(FDir / "missing", FDir.Path().string()));
#ifdef _WIN32
  GTEST_SKIP() << "Not told on Windows";
#else
  EXPECT_TRUE(FFs.OnSameVolume(FDir / "a.pas", FDir.Path().string()));
  EXPECT_FALSE(FFs.OnSameVolume("/proc/self", FDir.Path().string()));  // a volume of its own
#endif
}

TEST_F(TDiskFileSystemTest, AFolderLockIsExclusiveUntilReleased) {
  auto first = FFs.LockFolder(FDir.Path().string());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FFs.LockFolder(FDir.Path().string()), nullptr);
  first.reset();
  EXPECT_NE(FFs.LockFolder(FDir.Path().string()), nullptr);
  EXPECT_THROW(FFs.LockFolder(FDir / "missing"), EInOutError);
}

TEST_F(TDiskFileSystemTest, TempFolderFollowsTmpdir) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: TMPDIR (Windows reads TMP)";
#endif
  const char* saved = std::getenv("TMPDIR");
  const std::string savedValue = saved ? saved : "";
  testkit::SetEnvironment("TMPDIR", FDir.Path().string().c_str());
  EXPECT_EQ(FFs.TempFolder(), FDir.Path().string());
  testkit::SetEnvironment("TMPDIR", nullptr);
  EXPECT_EQ(FFs.TempFolder(), "/tmp");
  if (saved)
    testkit::SetEnvironment("TMPDIR", savedValue.c_str());
}

TEST_F(TDiskFileSystemTest, PermissionsCanBeReadAndSet) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX permission bits";
#endif
  using std::filesystem::perms;
  WriteFileBytes(FDir / "f", "x");
  ASSERT_TRUE(FFs.SetPermissions(FDir / "f", perms::owner_read | perms::owner_write));
  EXPECT_EQ(FFs.GetPermissions(FDir / "f"), perms::owner_read | perms::owner_write);
  EXPECT_EQ(FFs.GetPermissions(FDir / "missing"), std::nullopt);
  EXPECT_FALSE(FFs.SetPermissions(FDir / "missing", perms::owner_read));
}

}  // namespace
}  // namespace migwizard
