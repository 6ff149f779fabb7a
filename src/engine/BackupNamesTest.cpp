#include "engine/BackupNames.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

constexpr TPathStyle Posix = TPathStyle::psPosix;
constexpr TPathStyle Windows = TPathStyle::psWindows;

TEST(BackupNamesTest, BackupFileNameKeepsTheExtensionsCaseAfterATilde) {
  struct TCase {
    TPathStyle Style;
    const char* Path;
    const char* Backup;
  };
  const TCase cases[] = {
      {Windows, "C:\\A\\Unit1.pas", "C:\\A\\Unit1.~pas"},
      {Windows, "C:\\UNIT1.DFM", "C:\\UNIT1.~DFM"},
      {Windows, "C:Make", "C:Make.~"},
      {Windows, "A.b\\Makefile", "A.b\\Makefile.~"},
      {Posix, "/a/Unit1.pas", "/a/Unit1.~pas"},
      {Posix, "/Unit1.pas", "/Unit1.~pas"},
      {Posix, "Makefile", "Makefile.~"},
      {Posix, "/a/name.", "/a/name.~"},
      {Posix, "/a.b/c.tar.gz", "/a.b/c.tar.~gz"},
      {Posix, "C:\\A\\Unit1.pas", "C:\\A\\Unit1.~pas"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(BackupFileName(c.Path, c.Style), c.Backup) << c.Path;
  }
}

TEST(BackupNamesTest, ResolveBackupDirKeepsRootedTextsAndPutsOthersBelowTheBase) {
  struct TCase {
    TPathStyle Style;
    const char* Base;
    const char* Text;
    const char* Resolved;
  };
  const TCase cases[] = {
      {Posix, "/app", "RBackup", "/app/RBackup"},
      {Posix, "/app", "/var/bak", "/var/bak"},
      {Posix, "/app", "", "/app/"},
      {Posix, "/app", "old/bak", "/app/old/bak"},
      {Windows, "C:\\App", "D:\\Bak", "D:\\Bak"},
      {Windows, "C:\\App", "\\\\server\\share", "\\\\server\\share"},
      {Windows, "C:\\App", "Bak", "C:\\App\\Bak"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ResolveBackupDir(c.Base, c.Text, c.Style), c.Resolved) << c.Text;
  }
}

}  // namespace
}  // namespace migwizard
