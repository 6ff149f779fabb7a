// End-to-end tests of the migwizard command: exit statuses, help, a whole
// conversion of the bundled example project and its restore.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CliRun.h"
#include "testing/FileTree.h"
#include "testing/TempDir.h"

namespace {

using migwizard::testing::CopyExample;
using migwizard::testing::ReadFileBytes;
using migwizard::testing::ReadTree;
using migwizard::testing::RunCli;
using migwizard::testing::ShellWord;
using migwizard::testing::TestDataPath;
using migwizard::testing::TFileTree;
using migwizard::testing::TRun;
using migwizard::testing::TTempDir;

TEST(Cli, ExitStatusesTellSuccessFailureAndUsage) {
  struct TCase {
    const char* Arguments;
    int Status;
    const char* Says;
  };
  const TCase cases[] = {
      {"--help", 0, "replace"},
      {"--version", 0, "migwizard"},
      {"replace --help", 0, "--backup-dir"},
      {"", 2, ""},
      {"frobnicate", 2, ""},
      {"replace --bde", 2, ""},
      {"replace --bde --ibx", 2, ""},
      {"replace --bde --folder /no/such/folder", 2, ""},
      {"restore /no/such/RExpert.reu", 2, "Undo file \"/no/such/RExpert.reu\" does not exist."},
  };
  for (const TCase& c : cases) {
    const TRun run = RunCli(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << c.Arguments << "\n" << run.Output;
    EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Arguments << "\n" << run.Output;
  }
}

TEST(Cli, ConvertsTheExampleProjectAndRestoresIt) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  const std::string original = ReadFileBytes(app + "/DataMod.pas");
  const TRun replace = RunCli("replace --bde --project " + app + "/OrderDesk.dpr");
  ASSERT_EQ(replace.Status, 0) << replace.Output;
  EXPECT_NE(replace.Output.find("Files changed: 6"), std::string::npos) << replace.Output;
  const std::string undo =
      std::filesystem::path(app + "/RBackup/RExpert.reu").make_preferred().string();
  EXPECT_NE(replace.Output.find("Undo file: " + undo), std::string::npos) << replace.Output;
  const std::string converted = ReadFileBytes(app + "/DataMod.pas");
  EXPECT_NE(converted.find("TVRXQuery"), std::string::npos);
  EXPECT_NE(
      ReadFileBytes(app + "/Wiz_Log.txt").find("Replace procedure was performed sucessfully."),
      std::string::npos);

  const TRun restore = RunCli("restore " + undo);
  EXPECT_EQ(restore.Status, 0) << restore.Output;
  EXPECT_NE(restore.Output.find("Files were succefully restored."), std::string::npos);
  EXPECT_EQ(ReadFileBytes(app + "/DataMod.pas"), original);
}

// The converted files hold the same bytes on every platform: the expected
// tree was written by a Linux build, and the Windows build is held to it.
TEST(Cli, TheConvertedExampleHasTheSameBytesOnEveryPlatform) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  const TRun replace =
      RunCli("replace --bde --no-backup --no-log --project " + ShellWord(app + "/OrderDesk.dpr"));
  ASSERT_EQ(replace.Status, 0) << replace.Output;
  const TFileTree expected = ReadTree(TestDataPath("cli/bde-app-converted"));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ReadTree(app), expected);
}

TEST(Cli, FolderModeWithoutBackupOrLogAndAFailedRestore) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "ibx-app");
  const TRun replace = RunCli("replace --ibx --folder " + app + " --subdirs --no-backup --no-log");
  ASSERT_EQ(replace.Status, 0) << replace.Output;
  EXPECT_FALSE(std::filesystem::exists(app + "/RBackup"));
  EXPECT_FALSE(std::filesystem::exists(app + "/Wiz_Log.txt"));
  EXPECT_NE(ReadFileBytes(app + "/Forms/Movements.dfm").find("TVRXQuery"), std::string::npos);

  migwizard::testing::WriteFileBytes(dir / "RExpert.reu",
                                     app + "/Main.pas=" + app + "/gone.~pas\r\n");
  const TRun restore = RunCli("restore " + (dir / "RExpert.reu"));
  EXPECT_EQ(restore.Status, 1);
  EXPECT_NE(restore.Output.find("Failed to restore files."), std::string::npos);
}

TEST(Cli, ViewLogHandsThePathToTheDesktopOpenerAsOneArgument) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: a stand-in xdg-open shell script";
#endif
  TTempDir dir;
  const std::string app = dir / "it's $(here)";
  std::filesystem::rename(CopyExample(dir, "bde-app"), app);
  // A stand-in for the desktop's opener that records its arguments.
  migwizard::testing::WriteFileBytes(
      dir / "bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/opened\"\n");
  std::filesystem::permissions(dir / "bin/xdg-open", std::filesystem::perms::owner_all);
  const TRun run =
      RunCli("replace --bde --no-backup --view-log --project " + ShellWord(app + "/OrderDesk.dpr"),
             dir / "bin");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(ReadFileBytes(dir / "bin/opened"), app + "/Wiz_Log.txt|");
}

TEST(Cli, Form2TextAndForm2BinRoundTripTheBinaryExampleForm) {
  TTempDir dir;
  const std::string form = std::string(MIGWIZARD_SOURCE_DIR) + "/examples/bde-app/Main.dfm";
  ASSERT_EQ(RunCli("form2text " + form + " " + (dir / "Main.txt")).Status, 0);
  EXPECT_EQ(ReadFileBytes(dir / "Main.txt").substr(0, 16), "object frmMain: ");
  ASSERT_EQ(RunCli("form2bin " + (dir / "Main.txt") + " " + (dir / "Main.dfm")).Status, 0);
  EXPECT_EQ(ReadFileBytes(dir / "Main.dfm"), ReadFileBytes(form));
  EXPECT_EQ(RunCli("form2text " + (dir / "Main.txt")).Status, 1);  // not a binary form
}

}  // namespace
