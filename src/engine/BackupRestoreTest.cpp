#include "engine/BackupRestore.h"

#include <gtest/gtest.h>

#include "rtl/FaultyFileSystem.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testing::ReadFileBytes;
using testing::TTempDir;
using testing::WriteFileBytes;

// Two originals with their backups, and the undo file naming them.
struct TRestoreFixture {
  TTempDir Dir;
  std::string Unit = Dir / "src/Unit1.pas";
  std::string Form = Dir / "src/Unit1.dfm";
  std::string UnitBackup = Dir / "RBackup/Unit1.~pas";
  std::string FormBackup = Dir / "RBackup/Unit1.~dfm";
  std::string UndoFile = Dir / "RBackup/RExpert.reu";

  TRestoreFixture() {
    WriteFileBytes(Unit, "converted unit");
    WriteFileBytes(Form, "converted form");
    WriteFileBytes(UnitBackup, "original unit");
    WriteFileBytes(FormBackup, "original form");
  }
  void WriteUndo(const std::string& text) const { WriteFileBytes(UndoFile, text); }
  std::string Lines() const { return Unit + "=" + UnitBackup + "\r\n" + Form + "=" + FormBackup; }
  bool Restore(TFileSystem& fileSystem = DefaultFileSystem()) const {
    TStringList lines;
    LoadUndoFile(fileSystem, UndoFile, lines);
    return RestoreUndoLines(fileSystem, lines);
  }
};

TEST(UndoFile, IsWrittenWithCrLfAfterEveryLineAndEmptyForNoEntries) {
  TTempDir dir;
  TStringList undo;
  SaveUndoFile(DefaultFileSystem(), dir / "RExpert.reu", undo);
  EXPECT_EQ(ReadFileBytes(dir / "RExpert.reu"), "");
  undo.Add("/p/Unit1.pas=/b/Unit1.~pas");
  undo.Add("/p/Unit1.dfm=/b/x=y/Unit1.~dfm");
  SaveUndoFile(DefaultFileSystem(), dir / "RExpert.reu", undo);
  EXPECT_EQ(ReadFileBytes(dir / "RExpert.reu"),
            "/p/Unit1.pas=/b/Unit1.~pas\r\n/p/Unit1.dfm=/b/x=y/Unit1.~dfm\r\n");
  TStringList read;
  LoadUndoFile(DefaultFileSystem(), dir / "RExpert.reu", read);
  EXPECT_EQ(read.Values("/P/UNIT1.DFM"), "/b/x=y/Unit1.~dfm");
}

TEST(Restore, CopiesEveryBackupBackAndCanBeRepeated) {
  TRestoreFixture f;
  f.WriteUndo(f.Lines());  // the last line without a line break counts too
  EXPECT_TRUE(f.Restore());
  EXPECT_EQ(ReadFileBytes(f.Unit), "original unit");
  EXPECT_EQ(ReadFileBytes(f.Form), "original form");
  EXPECT_TRUE(f.Restore());
  EXPECT_EQ(ReadFileBytes(f.UnitBackup), "original unit");
}

TEST(Restore, TouchesNothingWhenABackupIsMissingOrALineIsBroken) {
  for (const std::string& breakage : {std::string("missing backup"), std::string("no equals")}) {
    TRestoreFixture f;
    if (breakage == "missing backup") {
      std::filesystem::remove(f.FormBackup);
      f.WriteUndo(f.Lines() + "\r\n");
    } else {
      f.WriteUndo(f.Lines() + "\r\n" + f.Dir / "src/Other.pas\r\n");
    }
    EXPECT_FALSE(f.Restore()) << breakage;
    EXPECT_EQ(ReadFileBytes(f.Unit), "converted unit") << breakage;
  }
}

TEST(Restore, AnEmptyUndoFileYieldsFalse) {
  TRestoreFixture f;
  f.WriteUndo("");
  EXPECT_FALSE(f.Restore());
}

TEST(Restore, StopsAtAFailedCopyLeavingTheRestIntactAndNoHalfWrittenFile) {
  TRestoreFixture f;
  f.WriteUndo(f.Lines());
  TFaultyFileSystem faulty(DefaultFileSystem());
  faulty.FailCall(TFileOperation::foRenameFile, 2);  // the second original's replacement
  EXPECT_FALSE(f.Restore(faulty));
  EXPECT_EQ(ReadFileBytes(f.Unit), "original unit");
  EXPECT_EQ(ReadFileBytes(f.Form), "converted form");
  EXPECT_FALSE(std::filesystem::exists(f.Form + ".mwtmp"));
}

TEST(ReplaceFileAtomically, KeepsTheTargetsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX permission bits";
#endif
  TTempDir dir;
  WriteFileBytes(dir / "a", "new");
  WriteFileBytes(dir / "b", "old");
  using std::filesystem::perms;
  std::filesystem::permissions(dir / "b",
                               perms::owner_read | perms::owner_write | perms::owner_exec);
  ASSERT_TRUE(ReplaceFileAtomically(DefaultFileSystem(), dir / "a", dir / "b"));
  EXPECT_EQ(ReadFileBytes(dir / "b"), "new");
  EXPECT_EQ(std::filesystem::status(dir / "b").permissions() & perms::owner_exec,
            perms::owner_exec);
}

}  // namespace
}  // namespace migwizard

namespace migwizard {
namespace {

TEST(MoveFileOver, RenamesOrFallsBackToACopyAndKeepsThePermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX permission bits";
#endif
  for (bool renameFails : {false, true}) {
    testing::TTempDir dir;
    testing::WriteFileBytes(dir / "converted", "new");
    testing::WriteFileBytes(dir / "original", "old");
    using std::filesystem::perms;
    std::filesystem::permissions(dir / "original", perms::owner_all);
    TFaultyFileSystem faulty(DefaultFileSystem());
    if (renameFails)
      faulty.FailCall(TFileOperation::foRenameFile, 1);  // as across file systems
    ASSERT_TRUE(MoveFileOver(faulty, dir / "converted", dir / "original")) << renameFails;
    EXPECT_EQ(testing::ReadFileBytes(dir / "original"), "new");
    EXPECT_EQ(std::filesystem::status(dir / "original").permissions() & perms::owner_exec,
              perms::owner_exec);
  }
}

}  // namespace
}  // namespace migwizard
