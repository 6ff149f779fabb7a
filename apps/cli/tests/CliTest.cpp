// End-to-end tests of the migwizard command: exit statuses, help, a whole
// conversion of the bundled example project and its restore.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CliRun.h"
#include "engine/WrittenFiles.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "testing/FileTree.h"
#include "testing/TempDir.h"

namespace {

using migwizard::testkit::CopyExample;
using migwizard::testkit::InFolder;
using migwizard::testkit::PathBelow;
using migwizard::testkit::ReadFileBytes;
using migwizard::testkit::ReadTree;
using migwizard::testkit::RunCli;
using migwizard::testkit::ShellWord;
using migwizard::testkit::TestDataPath;
using migwizard::testkit::TFileTree;
using migwizard::testkit::TRun;
using migwizard::testkit::TTempDir;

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
      {"frobnicate", 2, "Unknown subcommand \"frobnicate\".\nRun 'migwizard --help'"},
      {"replace --bde --frob --folder .", 2,
       "Unknown option --frob.\nRun 'migwizard replace --help' for its options."},
      {"form2text --exact=1 --frob x", 2, "Unknown option --frob."},
      {"replace --bde", 2, "Run 'migwizard replace --help'"},
      {"replace --bde --ibx", 2, ""},
      {"replace --bde --folder /no/such/folder", 2, ""},
      {"restore /no/such/RExpert.reu", 1, "Undo file \"/no/such/RExpert.reu\" does not exist."},
      {"replace --bde --jobs 0 --folder .", 2,
       "--jobs: wants a whole number of 1 or more, not \"0\""},
  };
  for (const TCase& c : cases) {
    const TRun run = RunCli(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << c.Arguments << "\n" << run.Output;
    EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Arguments << "\n" << run.Output;
  }
}

// restore names a file that is not an undo file as such (a unit, a binary
// form) and never echoes its content.
TEST(Cli, RestoreRefusesWhatIsNotAnUndoFileWithoutEchoingIt) {
  TTempDir dir;
  const std::pair<std::string, std::string> files[] = {
      {"Main.pas", "unit Main;\r\ninterface\r\nuses DB;\r\n"},
      {"Main.dfm", std::string("TPF0\0a=b\r\n", 10)},
  };
  for (const auto& [name, bytes] : files) {
    const std::string path = dir / name;
    migwizard::testkit::WriteFileBytes(path, bytes);
    const TRun run = RunCli("restore " + ShellWord(path));
    EXPECT_EQ(run.Status, 1) << run.Output;
    EXPECT_EQ(run.Output, "\"" + path +
                              "\" is not an undo file: the lines of an undo file all read "
                              "\"original=backup\".\n");
  }
}

// Each subcommand's help shows its own examples and no other subcommand's.
TEST(Cli, EachHelpShowsItsOwnExamples) {
  const char* const subcommands[] = {"replace", "restore", "form2text", "form2bin", "rules"};
  for (const char* subcommand : subcommands) {
    const TRun run = RunCli(std::string(subcommand) + " --help");
    EXPECT_NE(run.Output.find(std::string("  migwizard ") + subcommand + " "), std::string::npos)
        << run.Output;
    for (const char* other : subcommands) {
      if (other != subcommand) {
        EXPECT_EQ(run.Output.find(std::string("migwizard ") + other + " "), std::string::npos)
            << subcommand << " shows an example of " << other << "\n"
            << run.Output;
      }
    }
  }
  const TRun version = RunCli("--version");
  EXPECT_NE(version.Output.find("migwizard 0."), std::string::npos) << version.Output;
  EXPECT_NE(version.Output.find(" (revision "), std::string::npos) << version.Output;
}

// The files below a folder, as paths relative to it.
std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files.insert(entry.path().lexically_relative(folder).generic_string());
  }
  return files;
}

// The listing of `Listing(parent)` for the given files of its folder `app`.
std::set<std::string> Listing(const std::string& app, const std::vector<const char*>& files) {
  std::set<std::string> listing;
  const std::string folder = std::filesystem::path(app).filename().string();
  for (const char* file : files)
    listing.insert(folder + "/" + file);
  return listing;
}

// Runs that have nothing to convert, or the wrong kind of file, are refused
// before the job starts: no backup folder, no log, nothing else written.
TEST(Cli, RefusedRunsSayWhyAndLeaveNothingBehind) {
  struct TCase {
    std::vector<const char*> Files;  // created empty below the folder "app"
    const char* Arguments;           // "@" stands for the folder "app"
    int Status;
    const char* Says;
  };
  const TCase cases[] = {
      {{"notes.txt"},
       "replace --bde --folder @",
       1,
       "No unit (.pas, .dpr) to convert in the folder \"@\"."},
      {{"notes.txt", "sub/A.pas", "sub/deeper/B.PAS"},
       "replace --bde --folder @",
       1,
       "No unit (.pas, .dpr) to convert in the folder \"@\". 2 units in subfolders left out; "
       "--subdirs includes them."},
      {{"README.md"},
       "replace --bde --project @/README.md",
       2,
       "not a Delphi project (.dpr or .dpk)"},
  };
  for (const TCase& c : cases) {
    TTempDir dir;
    const std::string app = dir / "app";
    for (const char* file : c.Files)
      migwizard::testkit::WriteFileBytes(app + "/" + file, "");
    std::string arguments = c.Arguments;
    arguments.replace(arguments.find('@'), 1, app);
    const TRun run = RunCli(arguments);
    EXPECT_EQ(run.Status, c.Status) << arguments << "\n" << run.Output;
    std::string says = c.Says;
    if (says.find('@') != std::string::npos)
      says.replace(says.find('@'), 1, app);
    EXPECT_NE(run.Output.find(says), std::string::npos) << arguments << "\n" << run.Output;
    EXPECT_EQ(Listing(dir.Path()), Listing(app, c.Files)) << arguments << " left something behind";
  }
}

TEST(Cli, FolderRunNamesLeftOutUnitsQuietRunPrintsOnlyTheLastLine) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "ibx-app");
  const TRun noted = RunCli("replace --ibx --no-backup --no-log --folder " + app);
  ASSERT_EQ(noted.Status, 0) << noted.Output;
  EXPECT_NE(noted.Output.find(" in subfolders left out; --subdirs includes them."),
            std::string::npos)
      << noted.Output;

  const TRun quiet = RunCli("replace -q --ibx --folder " + app + " --subdirs --backup-dir ../bk");
  ASSERT_EQ(quiet.Status, 0) << quiet.Output;
  EXPECT_EQ(quiet.Output, "Replace procedure was performed sucessfully.\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "bk/RExpert.reu"));

  const TRun normalised = RunCli("restore " + app + "/../bk/RExpert.reu");
  EXPECT_EQ(normalised.Status, 0) << normalised.Output;
  const TRun again =
      RunCli("replace --ibx --folder " + app + "/Forms/.. --subdirs --backup-dir ../bk2");
  ASSERT_EQ(again.Status, 0) << again.Output;
  EXPECT_NE(again.Output.find("Undo file: " + (dir / "bk2/RExpert.reu") + "\n"), std::string::npos)
      << again.Output;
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

  // A second run beside the unrestored one stops, and a dry run warns; both
  // name the command and the option that get past it.
  const std::string remedy = "Restore it first (migwizard restore \"" + undo +
                             "\"), or choose another backup folder (--backup-dir).\n";
  const TRun second = RunCli("replace --bde --project " + app + "/OrderDesk.dpr");
  EXPECT_EQ(second.Status, 1);
  EXPECT_NE(second.Output.find("were not restored. " + remedy), std::string::npos) << second.Output;
  const TRun dry = RunCli("replace --bde --dry-run --project " + app + "/OrderDesk.dpr");
  EXPECT_EQ(dry.Status, 0);
  EXPECT_NE(dry.Output.find("would stop here. " + remedy), std::string::npos) << dry.Output;

  const TRun restore = RunCli("restore " + undo);
  EXPECT_EQ(restore.Status, 0) << restore.Output;
  EXPECT_NE(restore.Output.find("Files were succefully restored."), std::string::npos);
  EXPECT_EQ(ReadFileBytes(app + "/DataMod.pas"), original);
}

// The converted files hold the same bytes on every platform: the expected
// tree was written by a Linux build, and the Windows build is held to it.
// In a folder with a non-ASCII name, as a user's profile folder often is: the
// command line takes its paths as UTF-8 on every platform.
TEST(Cli, TheConvertedExampleHasTheSameBytesOnEveryPlatform) {
  TTempDir dir;
  const std::string folder = dir /
                             "Donn\xC3\xA9"
                             "es";
  std::filesystem::create_directory(migwizard::PathOf(folder));
  std::filesystem::copy(migwizard::PathOf(std::string(MIGWIZARD_SOURCE_DIR) + "/examples/bde-app"),
                        migwizard::PathOf(folder) / "bde-app",
                        std::filesystem::copy_options::recursive);
  const std::string app = folder + "/bde-app";
  const TRun replace =
      RunCli("replace --bde --no-backup --no-log --project " + ShellWord(app + "/OrderDesk.dpr"));
  ASSERT_EQ(replace.Status, 0) << replace.Output;
  const TFileTree expected = ReadTree(TestDataPath("cli/bde-app-converted"));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ReadTree(migwizard::PathOf(app)), expected);
}

// Every path a command takes may be relative to the folder it runs in, and
// that folder may have a non-ASCII name (a user's profile folder often has):
// the project, the converted folder, the backup folder, the report, the undo
// file of a restore, the forms of form2text and form2bin.
TEST(Cli, RelativePathsWorkInAFolderWithANonAsciiName) {
  TTempDir dir;
  const std::string folder = dir /
                             "Donn\xC3\xA9"
                             "es";
  std::filesystem::create_directory(migwizard::PathOf(folder));
  std::filesystem::copy(migwizard::PathOf(std::string(MIGWIZARD_SOURCE_DIR) + "/examples/bde-app"),
                        migwizard::PathOf(folder) / "app",
                        std::filesystem::copy_options::recursive);
  const std::string original = ReadFileBytes(migwizard::PathOf(folder + "/app/DataMod.pas"));
  auto native = [](const std::string& path) {
    return std::filesystem::path(path).make_preferred().string();
  };
  struct TStep {
    std::string Where;  // below `folder`
    std::string Arguments;
    std::string Expected;
  };
  const TStep steps[] = {
      {"",
       "replace --bde --project " + native("app/OrderDesk.dpr") + " --backup-dir bk --report " +
           native("app/run.json"),
       "Replace procedure was performed sucessfully."},
      // A relative backup folder lies below the project's folder.
      {"", "restore " + native("app/bk/RExpert.reu"), "Files were succefully restored."},
      {"", "replace --bde --folder app --subdirs", "Replace procedure was performed sucessfully."},
      {"app", "restore " + native("RBackup/RExpert.reu"), "Files were succefully restored."},
      {"app", "form2text Main.dfm " + native("../Main.text.dfm"), ""},
      {"", "form2bin Main.text.dfm " + native("app/Main.bin.dfm"), ""},
  };
  for (const TStep& step : steps) {
    const TRun run = RunCli(step.Arguments, "", InFolder(folder + "/" + step.Where));
    EXPECT_EQ(run.Status, 0) << step.Arguments << "\n" << run.Output;
    EXPECT_NE(run.Output.find(step.Expected), std::string::npos) << step.Arguments << "\n"
                                                                 << run.Output;
  }
  EXPECT_EQ(ReadFileBytes(migwizard::PathOf(folder + "/app/DataMod.pas")), original);
  EXPECT_TRUE(std::filesystem::exists(migwizard::PathOf(folder + "/app/run.json")));
  EXPECT_NE(ReadFileBytes(migwizard::PathOf(folder + "/Main.text.dfm")).find("object frmMain"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(migwizard::PathOf(folder + "/app/Main.bin.dfm")));
}

// Records what the run left in every original its undo file names, as the
// run itself does.
void RecordWhatTheRunWrote(const std::string& undoFile) {
  migwizard::TStringList lines;
  lines.SetText(ReadFileBytes(undoFile));
  std::vector<migwizard::TWrittenFile> written;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string original = lines[i].substr(0, lines[i].find('='));
    written.push_back(migwizard::DescribeWrittenFile(original, ReadFileBytes(original)));
  }
  migwizard::SaveWrittenFiles(migwizard::DefaultFileSystem(), undoFile, written);
}

TEST(Cli, RestoreKeepsAFileEditedSinceTheRunUnlessForced) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  const std::string mainOriginal = ReadFileBytes(app + "/Main.pas");
  const std::string dataModOriginal = ReadFileBytes(app + "/DataMod.pas");
  ASSERT_EQ(RunCli("replace --bde --project " + app + "/OrderDesk.dpr").Status, 0);
  const std::string undoFile = app + "/RBackup/RExpert.reu";
  RecordWhatTheRunWrote(undoFile);
  migwizard::testkit::WriteFileBytes(app + "/DataMod.pas", "later work");

  const TRun restore = RunCli("restore " + undoFile);
  EXPECT_EQ(restore.Status, 1) << restore.Output;
  EXPECT_NE(restore.Output.find("Failed to restore files.\nRestored 5 of 6 files; 1 left as they "
                                "were:\n" +
                                PathBelow(app, "DataMod.pas") + ": it was edited after the run"),
            std::string::npos)
      << restore.Output;
  // --force is named with what it costs.
  EXPECT_NE(restore.Output.find("restore --force would overwrite it with its backup and lose that "
                                "work"),
            std::string::npos)
      << restore.Output;
  EXPECT_EQ(ReadFileBytes(app + "/DataMod.pas"), "later work");
  EXPECT_EQ(ReadFileBytes(app + "/Main.pas"), mainOriginal);

  const TRun forced = RunCli("restore --force " + undoFile);
  EXPECT_EQ(forced.Status, 0) << forced.Output;
  EXPECT_EQ(ReadFileBytes(app + "/DataMod.pas"), dataModOriginal);
}

TEST(Cli, FolderModeWithoutBackupOrLogAndAFailedRestore) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "ibx-app");
  const TRun replace = RunCli("replace --ibx --folder " + app + " --subdirs --no-backup --no-log");
  ASSERT_EQ(replace.Status, 0) << replace.Output;
  EXPECT_FALSE(std::filesystem::exists(app + "/RBackup"));
  EXPECT_FALSE(std::filesystem::exists(app + "/Wiz_Log.txt"));
  EXPECT_NE(ReadFileBytes(app + "/Forms/Movements.dfm").find("TVRXQuery"), std::string::npos);

  migwizard::testkit::WriteFileBytes(dir / "RExpert.reu",
                                     app + "/Main.pas=" + app + "/gone.~pas\r\n");
  // Without a record, the restore lists what it would write and asks for
  // --no-record first.
  const TRun refused = RunCli("restore " + (dir / "RExpert.reu"));
  EXPECT_EQ(refused.Status, 1);
  EXPECT_NE(refused.Output.find("has no record of what its run wrote"), std::string::npos)
      << refused.Output;
  EXPECT_NE(refused.Output.find("  " + app + "/Main.pas (from " + app +
                                "/gone.~pas)\nTo do that, "
                                "restore again with --no-record."),
            std::string::npos)
      << refused.Output;
  const TRun restore = RunCli("restore --no-record " + (dir / "RExpert.reu"));
  EXPECT_EQ(restore.Status, 1);
  EXPECT_NE(
      restore.Output.find(app + "/Main.pas: its backup \"" + app + "/gone.~pas\" does not exist"),
      std::string::npos)
      << restore.Output;
}

// A 20 MB line of an undo file is named, not echoed whole.
TEST(Cli, AHugeUndoLineIsCutInEveryMessage) {
  TTempDir dir;
  const std::string huge = dir / (std::string(20 * 1024 * 1024, 'x') + ".pas");
  migwizard::testkit::WriteFileBytes(dir / "RExpert.reu", huge + "=" + (dir / "b.~pas") + "\r\n");
  for (const char* options : {"", "--no-record "}) {
    const TRun restore = RunCli(std::string("restore ") + options + (dir / "RExpert.reu"));
    EXPECT_EQ(restore.Status, 1) << options;
    EXPECT_LT(restore.Output.size(), 4096u) << options;
    EXPECT_NE(restore.Output.find(" bytes)"), std::string::npos) << restore.Output.substr(0, 2000);
  }
}

TEST(Cli, ViewLogHandsThePathToTheDesktopOpenerAsOneArgument) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: a stand-in xdg-open shell script";
#endif
  TTempDir dir;
  const std::string app = dir / "it's $(here)";
  std::filesystem::rename(CopyExample(dir, "bde-app"), app);
  // A stand-in for the desktop's opener that records its arguments.
  migwizard::testkit::WriteFileBytes(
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
