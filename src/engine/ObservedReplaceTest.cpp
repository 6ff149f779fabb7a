#include "engine/ObservedReplace.h"

#include <gtest/gtest.h>

#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

// Not a std::exception, as an exception no handler of the run expects.
struct TStopped {};

// Ends the first run it watches at its start.
class TStoppingObserver : public TProgressObserver {
 public:
  void Start() override {
    if (++Starts == 1)
      throw TStopped{};
  }
  void FileStarted(int, int, const std::string&) override {}
  void Stop() override {}

  int Starts = 0;
};

TEST(ObservedReplace, ARunThatThrowsLeavesNoObserverOnTheReplacer) {
  testkit::TTempDir dir;
  testkit::WriteFileBytes(dir / "Unit1.pas", "unit Unit1;\ninterface\nimplementation\nend.\n");
  testkit::TScopedTargetClasses classes;
  TReplaceOptions options("BDE/IBX");
  options.Dest = TReplaceDest::rdFolder;
  options.Directory = dir.Path().string();
  options.BackupDir = dir / "RBackup";
  const auto replacer = testkit::MakeBdeReplacer(options, DefaultFileSystem());
  TStoppingObserver observer;

  EXPECT_THROW(ReplaceObserved(*replacer, observer), TStopped);
  EXPECT_TRUE(replacer->Replace());
  EXPECT_EQ(observer.Starts, 1);
}

}  // namespace
}  // namespace migwizard
