/*
 * Checks TDiskFileSystem against real files in a fresh temporary folder: byte-exact whole-file
 * round trips, errors that name the file, copies and backup links, folders, locks, permissions,
 * and the refusal of links and FIFOs planted where the tool reads or writes. Each test gets its
 * own TTempDir and TDiskFileSystem from the fixture, so nothing carries from one test to the next.
 * A test that needs symbolic links, FIFOs or POSIX bits skips, or returns early, where the system
 * cannot provide them.
 */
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
  // The explicit length of 9 keeps the embedded NUL that a C-string constructor would stop at; CR
  // LF and 0xff show that no text translation happens.
  const std::string bytes("a\r\nb\0c\xff\n", 9);
  FFs.WriteFile(FDir / "f.bin", bytes);
  EXPECT_EQ(FFs.ReadFile(FDir / "f.bin"), bytes);
  // A shorter write over a longer file must leave no tail of the old bytes.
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
    // The message must hold the path in double quotes, not just mention a failure.
    EXPECT_NE(std::string(e.what()).find("\"" + missing + "\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(FFs.WriteFile(FDir / "no/such/folder.txt", "x"), EInOutError);
  EXPECT_THROW(FFs.OpenForWriting(FDir / "no/such/folder.txt"), EInOutError);
  // A folder passed to ReadFile throws instead of reading as empty.
  EXPECT_THROW(FFs.ReadFile(FDir.Path().string()), EInOutError);  // a folder
}

TEST_F(TDiskFileSystemTest, OpenFileReplacesOldContentAndFlushesEachWrite) {
  WriteFileBytes(FDir / "log.txt", "old content that is longer");
  auto file = FFs.OpenForWriting(FDir / "log.txt");
  file->Write("one\r\n");
  // Read back before Close: each Write is handed to the system before it returns, and the longer
  // old content is gone.
  EXPECT_EQ(ReadFileBytes(FDir / "log.txt"), "one\r\n");
  file->Write("two\r\n");
  file->Close();
  // A second Close does nothing; a Write after Close throws.
  file->Close();
  EXPECT_EQ(ReadFileBytes(FDir / "log.txt"), "one\r\ntwo\r\n");
  EXPECT_THROW(file->Write("late"), EInOutError);
}

TEST_F(TDiskFileSystemTest, CopyMakesNewFilesOnlyRenameAndDeleteNeverTouchFolders) {
  WriteFileBytes(FDir / "a.pas", "new");
  WriteFileBytes(FDir / "b.pas", "old");
  // The target's name is taken, so the copy is refused and "old" stays.
  EXPECT_FALSE(FFs.CopyFile(FDir / "a.pas", FDir / "b.pas"));
  EXPECT_EQ(ReadFileBytes(FDir / "b.pas"), "old");
  EXPECT_TRUE(FFs.CopyFile(FDir / "a.pas", FDir / "copy.pas"));
  EXPECT_EQ(ReadFileBytes(FDir / "copy.pas"), "new");
  EXPECT_FALSE(FFs.CopyFile(FDir / "missing", FDir / "c.pas"));

  WriteFileBytes(FDir / "c.pas", "third");
  // A rename replaces an existing target file.
  EXPECT_TRUE(FFs.RenameFile(FDir / "c.pas", FDir / "a.pas"));
  EXPECT_EQ(ReadFileBytes(FDir / "a.pas"), "third");
  EXPECT_FALSE(FFs.FileExists(FDir / "c.pas"));

  std::filesystem::create_directory(FDir / "sub");
  // Neither DeleteFile nor RenameFile acts on a folder; deleting a name that is gone, or the empty
  // path, is false.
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
  // The term i / 251 stops the pattern from repeating every 256 bytes, so a misplaced block shows:
  // at i = 251, 1757 + 1 = 1758, which is 222 as a byte.
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7 + i / 251);
  WriteFileBytes(FDir / "big.dfm", big);
  EXPECT_EQ(FFs.ReadFile(FDir / "big.dfm"), big);
  ASSERT_TRUE(FFs.CopyFile(FDir / "big.dfm", FDir / "copy.dfm"));
  EXPECT_EQ(ReadFileBytes(FDir / "copy.dfm"), big);
  // CopyFile makes a file of its own, never a second name.
  EXPECT_FALSE(fs::equivalent(FDir / "copy.dfm", FDir / "big.dfm"));

  ASSERT_TRUE(FFs.CopyOrLinkFile(FDir / "big.dfm", FDir / "backup.dfm"));
  EXPECT_EQ(ReadFileBytes(FDir / "backup.dfm"), big);
#ifndef _WIN32
  // big.dfm had no other name, so on POSIX the backup is a hard link to the same file.
  EXPECT_TRUE(fs::equivalent(FDir / "backup.dfm", FDir / "big.dfm"));
#endif
  ASSERT_TRUE(FFs.CopyOrLinkFile(FDir / "big.dfm", FDir / "second.dfm"));
  // big.dfm now has two names, so this backup is a copy of its bytes.
  EXPECT_FALSE(fs::equivalent(FDir / "second.dfm", FDir / "big.dfm"));
  EXPECT_EQ(ReadFileBytes(FDir / "second.dfm"), big);

  // A taken target name is refused and its content left alone.
  EXPECT_FALSE(FFs.CopyOrLinkFile(FDir / "copy.dfm", FDir / "second.dfm"));
  EXPECT_EQ(ReadFileBytes(FDir / "second.dfm"), big);
  if (MakeLink(FDir / "copy.dfm", FDir / "link.dfm")) {
    ASSERT_TRUE(FFs.CopyOrLinkFile(FDir / "link.dfm", FDir / "of-link.dfm"));
    // A backup taken through a link is a regular file sharing nothing with the link's target.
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
  // ListFolder turns an unreadable or missing folder into an empty list, where ReadFolder throws.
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
  // Every way of writing refuses the link; the final check shows that outside.txt still holds
  // "keep".
  EXPECT_THROW(FFs.WriteFile(FDir / "link", "x"), EInOutError);
  EXPECT_THROW(FFs.OpenForWriting(FDir / "link"), EInOutError);
  EXPECT_THROW(FFs.CreateNewFile(FDir / "link", "x"), EInOutError);
  EXPECT_THROW(FFs.CreateNewFile(FDir / "outside.txt", "x"), EInOutError);
  EXPECT_FALSE(FFs.CopyFile(FDir / "outside.txt", FDir / "link"));
  EXPECT_FALSE(FFs.SetPermissions(FDir / "link", std::filesystem::perms::none));
  // A hint only: for a link or a missing path it returns without error.
  FFs.StartWritingOut(FDir / "link");
  FFs.StartWritingOut(FDir / "none");
  EXPECT_EQ(ReadFileBytes(FDir / "outside.txt"), "keep");
  EXPECT_EQ(FFs.KindOf(FDir / "link"), TFileKind::fkLink);
  EXPECT_EQ(FFs.KindOf(FDir / "outside.txt"), TFileKind::fkRegular);
  EXPECT_EQ(FFs.KindOf(FDir / "none"), TFileKind::fkNone);
  // Reading, unlike writing, follows a link.
  EXPECT_EQ(FFs.ReadFile(FDir / "link"), "keep");  // reading follows a link
}

TEST_F(TDiskFileSystemTest, AFifoIsNeitherReadNorWaitedOn) {
  if (!MakeFifo(FDir / "fifo.pas"))
    GTEST_SKIP() << "Linux only: FIFOs";
  // Read and copy refuse the FIFO without opening it, so the test never blocks.
  EXPECT_THROW(FFs.ReadFile(FDir / "fifo.pas"), EInOutError);
  EXPECT_FALSE(FFs.CopyFile(FDir / "fifo.pas", FDir / "copy"));
  FFs.StartWritingOut(FDir / "fifo.pas");  // a hint only: returns at once
  EXPECT_EQ(FFs.KindOf(FDir / "fifo.pas"), TFileKind::fkOther);
}

TEST_F(TDiskFileSystemTest, TellsWhetherTwoPathsLieOnOneVolume) {
  WriteFileBytes(FDir / "a.pas", "x");
  // A missing path is false on every platform.
  EXPECT_FALSE(FFs.OnSameVolume(FDir / "missing", FDir.Path().string()));
#ifdef _WIN32
  GTEST_SKIP() << "Not told on Windows";
#else
  EXPECT_TRUE(FFs.OnSameVolume(FDir / "a.pas", FDir.Path().string()));
  // /proc is a file system of its own, so it is not on the temporary folder's volume.
  EXPECT_FALSE(FFs.OnSameVolume("/proc/self", FDir.Path().string()));  // a volume of its own
#endif
}

TEST_F(TDiskFileSystemTest, AFolderLockIsExclusiveUntilReleased) {
  auto first = FFs.LockFolder(FDir.Path().string());
  ASSERT_NE(first, nullptr);
  // While the first lock is held, the same process gets null for a second one.
  EXPECT_EQ(FFs.LockFolder(FDir.Path().string()), nullptr);
  first.reset();
  // Destroying the lock object releases it.
  EXPECT_NE(FFs.LockFolder(FDir.Path().string()), nullptr);
  EXPECT_THROW(FFs.LockFolder(FDir / "missing"), EInOutError);
}

TEST_F(TDiskFileSystemTest, TempFolderFollowsTmpdir) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: TMPDIR (Windows reads TMP)";
#endif
  // The value is copied before TMPDIR changes, and it is restored at the end so later tests see
  // the environment as it was.
  const char* saved = std::getenv("TMPDIR");
  const std::string savedValue = saved ? saved : "";
  testkit::SetEnvironment("TMPDIR", FDir.Path().string().c_str());
  EXPECT_EQ(FFs.TempFolder(), FDir.Path().string());
  testkit::SetEnvironment("TMPDIR", nullptr);
  // With TMPDIR unset, the fallback is /tmp.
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
  // The bits are replaced whole, so reading them back gives exactly these two.
  ASSERT_TRUE(FFs.SetPermissions(FDir / "f", perms::owner_read | perms::owner_write));
  EXPECT_EQ(FFs.GetPermissions(FDir / "f"), perms::owner_read | perms::owner_write);
  EXPECT_EQ(FFs.GetPermissions(FDir / "missing"), std::nullopt);
  EXPECT_FALSE(FFs.SetPermissions(FDir / "missing", perms::owner_read));
}

// The one-look answers tell what the looks one by one tell: reading a file
// gives its identity and bits as they were when it was opened, and says
// whether the path was a link; a look at a path does not follow one.
TEST_F(TDiskFileSystemTest, OneLookTellsWhatTheSeparateLooksTell) {
  WriteFileBytes(FDir / "a.pas", "unit A;");
  TFileStatus read;
  EXPECT_EQ(FFs.ReadFileWithStatus(FDir / "a.pas", read), "unit A;");
  const TFileStatus looked = FFs.StatusOf(FDir / "a.pas");
  // Both the read-with-status and the one-look status must match the separate looks.
  for (const TFileStatus& status : {read, looked}) {
    EXPECT_EQ(status.Kind, TFileKind::fkRegular);
    EXPECT_EQ(status.Identity, FFs.IdentityOf(FDir / "a.pas"));
    EXPECT_EQ(status.Permissions, FFs.GetPermissions(FDir / "a.pas"));
  }
  EXPECT_EQ(FFs.StatusOf(FDir / "missing").Kind, TFileKind::fkNone);
  // A missing file is fkNone to StatusOf but an exception to ReadFileWithStatus.
  EXPECT_THROW(FFs.ReadFileWithStatus(FDir / "missing", read), EInOutError);
  if (!MakeLink(FDir / "a.pas", FDir / "link.pas"))
    return;
  EXPECT_EQ(FFs.ReadFileWithStatus(FDir / "link.pas", read), "unit A;");
  // Reading through a link reports fkLink, with the identity of the file read, not of the link.
  EXPECT_EQ(read.Kind, TFileKind::fkLink);
  EXPECT_EQ(read.Identity, FFs.IdentityOf(FDir / "a.pas"));
  const TFileStatus link = FFs.StatusOf(FDir / "link.pas");
  EXPECT_EQ(link.Kind, TFileKind::fkLink);
  // StatusOf does not follow a final link, so a link has no identity.
  EXPECT_EQ(link.Identity, std::nullopt);
}

// A backup made as a second link holds the very file that was read: one
// that changed since, has another name, is a link, or whose backup name is
// taken gets no link and leaves nothing behind (the caller copies instead).
TEST_F(TDiskFileSystemTest, ABackupLinkIsMadeOnlyOfTheUnchangedFileRead) {
  namespace fs = std::filesystem;
  WriteFileBytes(FDir / "a.pas", "read");
  const TFileIdentity read = *FFs.IdentityOf(FDir / "a.pas");
#ifdef _WIN32
  // The Windows version never links, and leaves nothing behind.
  EXPECT_FALSE(FFs.LinkUnchanged(FDir / "a.pas", FDir / "a.~pas", read));
  EXPECT_FALSE(fs::exists(FDir / "a.~pas"));
#else
  WriteFileBytes(FDir / "taken.~pas", "keep");
  // A taken name is not overwritten, so "keep" survives.
  EXPECT_FALSE(FFs.LinkUnchanged(FDir / "a.pas", FDir / "taken.~pas", read));
  EXPECT_EQ(ReadFileBytes(FDir / "taken.~pas"), "keep");
  ASSERT_TRUE(FFs.LinkUnchanged(FDir / "a.pas", FDir / "a.~pas", read));
  EXPECT_TRUE(fs::equivalent(FDir / "a.pas", FDir / "a.~pas"));
  // It has two names now: a third is not linked.
  EXPECT_FALSE(FFs.LinkUnchanged(FDir / "a.pas", FDir / "again.~pas", read));
  EXPECT_FALSE(fs::exists(FDir / "again.~pas"));

  WriteFileBytes(FDir / "b.pas", "read");
  const TFileIdentity before = *FFs.IdentityOf(FDir / "b.pas");
  // The rewrite changes the size from 4 to 11 bytes, so the recorded identity no longer matches
  // and no link is made.
  WriteFileBytes(FDir / "b.pas", "saved since");
  EXPECT_FALSE(FFs.LinkUnchanged(FDir / "b.pas", FDir / "b.~pas", before));
  EXPECT_FALSE(fs::exists(FDir / "b.~pas"));

  WriteFileBytes(FDir / "c.pas", "read");
  const TFileIdentity target = *FFs.IdentityOf(FDir / "c.pas");
  if (MakeLink(FDir / "c.pas", FDir / "link.pas")) {
    EXPECT_FALSE(FFs.LinkUnchanged(FDir / "link.pas", FDir / "link.~pas", target));
    // symlink_status sees even a link entry at that name, so nothing of any kind may be left
    // there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(FDir / "link.~pas")));
  }
#endif
}

// A converted file is written anew with the bits it is given, also over an
// earlier version made read-only; a link planted at its name is refused,
// never written through.
TEST_F(TDiskFileSystemTest, AnOutputIsMadeAnewWithItsBitsNeverThroughALink) {
  namespace fs = std::filesystem;
  const auto privateBits = fs::perms::owner_read | fs::perms::owner_write;
  // The first write also starts writing out, which must not change what is read back.
  FFs.WriteOutputFile(FDir / "a.dfm", "one", true, privateBits);
  EXPECT_EQ(ReadFileBytes(FDir / "a.dfm"), "one");
  // Writing over a version that is owner-read-only still succeeds, because the output is made
  // anew.
  FFs.WriteOutputFile(FDir / "a.dfm", "two", false, fs::perms::owner_read);
  // With no permissions given, the bits are left as they are.
  FFs.WriteOutputFile(FDir / "a.dfm", "three", false, std::nullopt);
  EXPECT_EQ(ReadFileBytes(FDir / "a.dfm"), "three");
#ifndef _WIN32
  FFs.WriteOutputFile(FDir / "b.dfm", "b", false, privateBits);
  EXPECT_EQ(FFs.GetPermissions(FDir / "b.dfm"), privateBits);
  // IsReadOnlyWith judges the bits it is handed, not the file's own: owner_read alone counts as
  // read-only, even though the file's real bits allow writing.
  EXPECT_TRUE(FFs.IsReadOnlyWith(FDir / "b.dfm", fs::perms::owner_read));
  EXPECT_FALSE(FFs.IsReadOnlyWith(FDir / "b.dfm", privateBits));
#endif
  WriteFileBytes(FDir / "outside.txt", "keep");
  if (!MakeLink(FDir / "outside.txt", FDir / "c.dfm"))
    return;
  // A link at the output's name throws, and the file it points to keeps "keep".
  EXPECT_THROW(FFs.WriteOutputFile(FDir / "c.dfm", "c", false, std::nullopt), EInOutError);
  EXPECT_EQ(ReadFileBytes(FDir / "outside.txt"), "keep");
}

}  // namespace
}  // namespace migwizard
