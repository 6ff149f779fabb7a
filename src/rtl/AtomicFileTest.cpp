#include "rtl/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/FaultyFileSystem.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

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

TEST(MoveFileOver, RenamesOrFallsBackToACopyAndKeepsThePermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: POSIX permission bits";
#endif
  for (bool renameFails : {false, true}) {
    testkit::TTempDir dir;
    testkit::WriteFileBytes(dir / "converted", "new");
    testkit::WriteFileBytes(dir / "original", "old");
    using std::filesystem::perms;
    std::filesystem::permissions(dir / "original", perms::owner_all);
    TFaultyFileSystem faulty(DefaultFileSystem());
    if (renameFails)
      faulty.FailCall(TFileOperation::foRenameFile, 1);  // as across file systems
    ASSERT_TRUE(MoveFileOver(faulty, dir / "converted", dir / "original")) << renameFails;
    EXPECT_EQ(testkit::ReadFileBytes(dir / "original"), "new");
    EXPECT_EQ(std::filesystem::status(dir / "original").permissions() & perms::owner_exec,
              perms::owner_exec);
  }
}

}  // namespace
}  // namespace migwizard
