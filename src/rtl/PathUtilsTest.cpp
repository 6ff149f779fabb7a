#include "rtl/PathUtils.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

constexpr TPathStyle Posix = TPathStyle::psPosix;
constexpr TPathStyle Windows = TPathStyle::psWindows;

TEST(PathUtilsTest, PathFunctions) {
  struct TCase {
    TPathStyle Style;
    const char* Dir;
    const char* Name;
    const char* Joined;
  };
  const TCase joins[] = {
      {Windows, "C:\\A", "B.pas", "C:\\A\\B.pas"},
      {Windows, "C:\\A\\", "\\B", "C:\\A\\B"},
      {Windows, "", "B.pas", "B.pas"},
      {Windows, "C:\\A", "", "C:\\A\\"},
      {Windows, "C:\\A", "\\", "C:\\A\\\\"},
      {Windows, "C:\\A/", "B", "C:\\A/B"},
      {Posix, "/a", "b.pas", "/a/b.pas"},
      {Posix, "/a/", "/b", "/a/b"},
      {Posix, "/a", "", "/a/"},
      {Posix, "/a", "/", "/a//"},
      {Posix, "", "", ""},
      {Posix, "/a\\", "b", "/a\\/b"},
  };
  for (const TCase& c : joins) {
    EXPECT_EQ(JoinPath(c.Dir, c.Name, c.Style), c.Joined) << c.Dir << " + " << c.Name;
  }

  struct TPartsCase {
    TPathStyle Style;
    const char* Path;
    const char* Name;
    const char* FilePath;
    const char* Dir;
    const char* Ext;
  };
  const TPartsCase parts[] = {
      {Windows, "C:\\A\\Unit1.pas", "Unit1.pas", "C:\\A\\", "C:\\A", ".pas"},
      {Windows, "C:\\UNIT1.DFM", "UNIT1.DFM", "C:\\", "C:\\", ".DFM"},
      {Windows, "C:Make", "Make", "C:", "C:", ""},
      {Windows, "A.b\\Makefile", "Makefile", "A.b\\", "A.b", ""},
      {Posix, "/a/Unit1.pas", "Unit1.pas", "/a/", "/a", ".pas"},
      {Posix, "/Unit1.pas", "Unit1.pas", "/", "/", ".pas"},
      {Posix, "Makefile", "Makefile", "", "", ""},
      {Posix, "/a/name.", "name.", "/a/", "/a", "."},
      {Posix, "/a.b/c.tar.gz", "c.tar.gz", "/a.b/", "/a.b", ".gz"},
      {Posix, "C:\\A\\Unit1.pas", "C:\\A\\Unit1.pas", "", "", ".pas"},
  };
  for (const TPartsCase& c : parts) {
    EXPECT_EQ(ExtractFileName(c.Path, c.Style), c.Name) << c.Path;
    EXPECT_EQ(ExtractFilePath(c.Path, c.Style), c.FilePath) << c.Path;
    EXPECT_EQ(ExtractFileDir(c.Path, c.Style), c.Dir) << c.Path;
    EXPECT_EQ(ExtractFileExt(c.Path, c.Style), c.Ext) << c.Path;
  }
  EXPECT_EQ(ChangeFileExt("/a/Main.pas", ".DFM", Posix), "/a/Main.DFM");
  EXPECT_EQ(NativePath("..\\Common\\Data.pas"), JoinPath(JoinPath("..", "Common"), "Data.pas"));
}

TEST(PathUtilsTest, IsAbsolutePathNeedsARootOfItsOwn) {
  struct TCase {
    TPathStyle Style;
    const char* Path;
    bool Absolute;
  };
  const TCase cases[] = {
      {Posix, "/a/b", true},
      {Posix, "a/b", false},
      {Posix, "", false},
      {Posix, "C:\\A", false},
      {Windows, "C:\\A", true},
      {Windows, "d:rel", true},
      {Windows, "\\\\server\\share", true},
      {Windows, "\\A", false},
      {Windows, "1:\\A", false},
      {Windows, "A\\B", false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(IsAbsolutePath(c.Path, c.Style), c.Absolute) << c.Path;
  }
}

}  // namespace
}  // namespace migwizard
