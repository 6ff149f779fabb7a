#include "engine/BackupRestore.h"

#include <gtest/gtest.h>

#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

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

}  // namespace
}  // namespace migwizard
