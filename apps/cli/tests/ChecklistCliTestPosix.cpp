// End-to-end: the checklist a replace run leaves beside its undo file, and
// the checklist command that works through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "CliRun.h"
#include "testing/TempDir.h"

namespace migwizard::testkit {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const ChecklistName = "Migration checklist.json";

TRun Checklist(const std::string& arguments) {
  return RunCli("checklist " + arguments);
}

// The run's checklist lists its follow-ups, grouped, with relative paths;
// ticking every item ends the list; the file stays a regular file of its own.
TEST(ChecklistCli, ARunLeavesAChecklistThatTicksDownToDone) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  const std::string backup = app + "/RBackup";
  const TRun run = RunCli("replace --bde --project " + ShellWord(app + "/OrderDesk.dpr"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Checklist: " + backup + "/" + ChecklistName), std::string::npos);

  TRun listed = Checklist(ShellWord(backup));
  EXPECT_EQ(listed.Status, 1) << listed.Output;
  EXPECT_NE(listed.Output.find("Left to do by hand: 12 of 12"), std::string::npos);
  EXPECT_NE(listed.Output.find("] DataMod.dfm:111: tblArchive.TableType = ttParadox was dropped"),
            std::string::npos)
      << listed.Output;
  EXPECT_EQ(listed.Output.find(app), std::string::npos) << "paths are relative";

  const json items = json::parse(ReadFileBytes(fs::path(backup) / ChecklistName))["items"];
  std::string all;
  for (const json& item : items)
    all += " --done " + item["id"].get<std::string>();
  const std::string first = items[0]["id"];
  listed = Checklist("--done " + first + " " + ShellWord(backup));
  EXPECT_EQ(listed.Status, 1);
  EXPECT_NE(listed.Output.find("Left to do by hand: 11 of 12"), std::string::npos);
  EXPECT_EQ(listed.Output.find(first), std::string::npos) << "a ticked item is not listed";
  // --open hands the first open item's file to the desktop's opener.
  WriteFileBytes(dir / "bin/xdg-open",
                 "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/opened\"\n");
  fs::permissions(dir / "bin/xdg-open", fs::perms::owner_all);
  EXPECT_EQ(RunCli("checklist --open " + ShellWord(backup), dir / "bin").Status, 1);
  EXPECT_EQ(ReadFileBytes(dir / "bin/opened"), app + "/DataMod.pas|");
  listed = Checklist(all + " " + ShellWord(backup));
  EXPECT_EQ(listed.Status, 0) << listed.Output;
  EXPECT_NE(listed.Output.find("Every item of the checklist is done."), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(backup) / ChecklistName)));
  for (const auto& entry : fs::directory_iterator(backup))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  // After a restore the next run clears the old checklist and makes its own.
  ASSERT_EQ(RunCli("restore " + ShellWord(backup + "/RExpert.reu")).Status, 0);
  ASSERT_EQ(RunCli("replace -q --bde --project " + ShellWord(app + "/OrderDesk.dpr")).Status, 0);
  EXPECT_EQ(Checklist(ShellWord(backup)).Status, 1);
}

// Bad input says what is wrong with which file (exit status 2) and changes
// nothing; a dry run writes no checklist; a file in the checklist's place
// stops a run before any original is touched.
TEST(ChecklistCli, BadInputIsNamedAndNothingIsWrittenOverOrThrough) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  const std::string backup = app + "/RBackup";
  const std::string checklist = backup + "/" + ChecklistName;
  ASSERT_EQ(
      RunCli("replace -q --dry-run --bde --project " + ShellWord(app + "/OrderDesk.dpr")).Status,
      0);
  EXPECT_FALSE(fs::exists(checklist));

  struct TCase {
    std::string Arguments;
    std::string Message;
  };
  fs::create_directories(backup);
  for (const TCase& c : {TCase{ShellWord(app + "/missing"), "does not exist"},
                         TCase{ShellWord(backup), "There is no checklist \"" + checklist}}) {
    const TRun run = Checklist(c.Arguments);
    EXPECT_EQ(run.Status, 2) << c.Arguments;
    EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
  }
  WriteFileBytes(checklist, "{\"checklistVersion\": 1, \"folder\": \"x\", \"items\": [{}]}");
  TRun run = Checklist(ShellWord(backup));
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Output.find("The checklist \"" + checklist + "\" is damaged"), std::string::npos)
      << run.Output;

  // The planted file stays, and so do the originals.
  const std::string unit = ReadFileBytes(fs::path(app) / "DataMod.pas");
  run = RunCli("replace --bde --project " + ShellWord(app + "/OrderDesk.dpr"));
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find(checklist), std::string::npos) << run.Output;
  EXPECT_EQ(ReadFileBytes(fs::path(app) / "DataMod.pas"), unit);
  EXPECT_FALSE(fs::exists(backup + "/RExpert.reu"));

  // A link in the checklist's place is not read or written through.
  fs::remove(checklist);
  const std::string elsewhere = (dir.Path() / "elsewhere.json").string();
  WriteFileBytes(elsewhere, "{}");
  fs::create_symlink(elsewhere, checklist);
  run = Checklist("--done x " + ShellWord(backup));
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Output.find("is not a regular file"), std::string::npos) << run.Output;
  EXPECT_EQ(ReadFileBytes(elsewhere), "{}");
}

}  // namespace
}  // namespace migwizard::testkit
