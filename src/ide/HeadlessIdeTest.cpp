#include "ide/HeadlessIde.h"

#include <gtest/gtest.h>

#include "ide/IDEUtils.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::TTempDir;
using testkit::WriteFileBytes;

TEST(ReadProjectUnitPaths, TakesTheInPathsOfUsesAndContainsClausesOnly) {
  const char* program =
      "program App;\r\n"
      "uses\r\n  Forms, {comment in 'x.pas'}\r\n"
      "  Main in 'Main.pas' {frmMain},\r\n"
      "  Data in '..\\Common\\Data.pas' {dm: TDataModule};\r\n"
      "begin\r\n  for C in 'abc' do;\r\nend.\r\n";
  EXPECT_EQ(ReadProjectUnitPaths(program),
            (std::vector<std::string>{"Main.pas", "..\\Common\\Data.pas"}));
  const char* package = "package P;\r\nrequires rtl;\r\ncontains\r\n  U1 in 'Src\\U1.pas';\r\nend.";
  EXPECT_EQ(ReadProjectUnitPaths(package), (std::vector<std::string>{"Src\\U1.pas"}));
}

struct THostFixture : ::testing::Test {
  TTempDir Dir;
  THeadlessIde Ide;
  TIDEUtils Host{&Ide};
  void SetUp() override {
    WriteFileBytes(Dir / "app/Main.pas", "unit Main;");
    WriteFileBytes(Dir / "app/MAIN.DFM", "object frmMain: TfrmMain end");
    WriteFileBytes(Dir / "common/Data.pas", "unit Data;");
    WriteFileBytes(Dir / "app/App.dpr",
                   "program App;\r\nuses\r\n  Main in 'main.pas' {frmMain},\r\n"
                   "  Data in '..\\Common\\DATA.pas',\r\n  Gone in 'C:\\App\\Gone.pas';\r\n"
                   "begin\r\nend.\r\n");
  }
};

TEST_F(THostFixture, OpensAProjectWithResolvedUnitPathsAndKeepsUnresolvedOnesAsWritten) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: there a name's case tells files apart; Windows keeps it as written";
#endif
  ASSERT_TRUE(Host.OpenProject(Dir / "app/App.dpr"));
  ASSERT_EQ(Host.GetProjectModuleCount(), 4);
  EXPECT_EQ(Host.GetCurrentProjectFileName(), Dir / "app/App.dpr");
  EXPECT_EQ(Host.GetProjectModuleFileName(1), Dir / "app/Main.pas");
  EXPECT_EQ(Host.GetProjectModuleFileName(2), Dir / "common/Data.pas");
  EXPECT_EQ(Host.GetProjectModuleFileName(3), "C:\\App\\Gone.pas");
  EXPECT_EQ(Host.GetProjectModuleFileName(9), "");
  // The unit with a form has two files; its owner is the current project.
  IModule* main = Ide.Module(2);  // after the group and the project
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->ModuleFileCount(), 2);
  EXPECT_EQ(main->Owner(0), Host.GetCurrentProject());
  main->ModuleFileEditor(0)->Show();
  EXPECT_EQ(Ide.ShownEditors(), std::vector<std::string>{Dir / "app/Main.pas"});
}

TEST_F(THostFixture, SaveCloseAndOpenAnswerAsCallersExpect) {
  EXPECT_FALSE(Host.SaveCurrentProject());  // no project
  EXPECT_TRUE(Host.CloseProjectGroup());    // no group
  ASSERT_TRUE(Host.OpenProject(Dir / "app/App.dpr"));
  EXPECT_TRUE(Host.SaveCurrentProject());
  Ide.SetSaveFails(true);
  EXPECT_FALSE(Host.SaveCurrentProject());
  EXPECT_TRUE(Host.CloseProjectGroup());
  EXPECT_EQ(Host.GetCurrentProjectFileName(), "");
  EXPECT_FALSE(Host.OpenProject(""));
  EXPECT_EQ(TIDEUtils().GetProjectModuleCount(), 0);
}

}  // namespace
}  // namespace migwizard
