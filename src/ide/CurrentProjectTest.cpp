#include "ide/CurrentProject.h"
#include "ide/IDEUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Replace.h"
#include "ide/HeadlessIde.h"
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

// A project-mode replace run on the project the host has open: the request
// takes the project's file and modules from the host.
TEST(CurrentProject, AProjectRunConvertsTheUnitsOfTheProjectOpenInTheHost) {
  TTempDir dir;
  CopyTree(TestDataPath("job/project/input"), dir.Path());
  THeadlessIde ide;
  ASSERT_TRUE(ide.OpenProject(dir / "Shop.dpr", true));

  TReplaceRequest request{
      TReplaceOptions("BDE/IBX"), ProjectFilesOf(TIDEUtils(&ide).GetCurrentProject()), {}};
  EXPECT_EQ(request.Project.ProjectFile, dir / "Shop.dpr");
  ASSERT_EQ(request.Project.Modules.size(), 4u);
  EXPECT_EQ(request.Project.Modules[3], dir / "Forms/Orders.pas");

  request.Units =
      ProjectUnitPaths(request.Project, {"ShopData.pas", "main.PAS", "Orders.pas", "Gone.pas"});
  EXPECT_EQ(request.Units[1], dir / "Main.pas");
  EXPECT_EQ(request.Units[3], "Gone.pas");
  request.Units.pop_back();
  request.Options.BackupDir = dir / "RBackup";
  const auto replacer = testkit::MakeBdeReplacer(DefaultFileSystem());
  const TRunResult result = Replace(*replacer, request);
  ASSERT_TRUE(result.Succeeded);
  EXPECT_EQ(result.LogPath, dir / "Wiz_Log.txt");
  EXPECT_EQ(result.ChangeCount, 6);
  EXPECT_THAT(ReadFileBytes(dir / "Main.dfm"), HasSubstr("Connection = dmShop.dbShop"));
  EXPECT_TRUE(std::filesystem::exists(dir / "RBackup/Orders.~pas"));
}

}  // namespace
}  // namespace migwizard
