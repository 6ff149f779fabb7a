#include "ide/HostBinding.h"
#include "ide/IdeProjectSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ComponentReplacer.h"
#include "ide/HeadlessIde.h"
#include "ide/IDEUtils.h"
#include "testing/FileTree.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using ::testing::HasSubstr;
using testkit::CopyTree;
using testkit::ReadFileBytes;
using testkit::TestDataPath;
using testkit::TTempDir;

// A project-mode replace run on the project the host has open, with the
// job learning the project's file and modules through the host.
TEST(IdeProjectSource, AProjectRunConvertsTheUnitsOfTheProjectOpenInTheHost) {
  TTempDir dir;
  CopyTree(TestDataPath("job/project/input"), dir.Path());
  THeadlessIde ide;
  const THostBinding binding(&ide);
  ASSERT_TRUE(ide.OpenProject(dir / "Shop.dpr", true));

  TProjectSource& source = *ProjectSource();
  EXPECT_EQ(source.ProjectFileName(), dir / "Shop.dpr");
  ASSERT_EQ(source.ModuleCount(), 4);
  EXPECT_EQ(source.ModuleFileName(3), dir / "Forms/Orders.pas");

  testkit::TScopedTargetClasses classes;
  TReplaceOptions options("BDE/IBX");
  options.UnitList = "ShopData.pas\nMain.pas\nOrders.pas";
  options.BackupDir = dir / "RBackup";
  const auto replacer = testkit::MakeBdeReplacer(options, DefaultFileSystem());
  ASSERT_TRUE(replacer->Replace());
  EXPECT_EQ(replacer->LastLogPath(), dir / "Wiz_Log.txt");
  EXPECT_EQ(replacer->ChangeCount(), 6);
  EXPECT_THAT(ReadFileBytes(dir / "Main.dfm"), HasSubstr("Connection = dmShop.dbShop"));
  EXPECT_TRUE(std::filesystem::exists(dir / "RBackup/Orders.~pas"));
}

}  // namespace
}  // namespace migwizard
