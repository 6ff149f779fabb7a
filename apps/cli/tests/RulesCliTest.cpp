// End-to-end tests of rule files: a project with an in-house dataset class
// converted with a user's rule file, a family of the user's own converted
// with --from, a bad rule file stopping the run, and the rules subcommand.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "testing/TempDir.h"

namespace {

using migwizard::testkit::ReadFileBytes;
using migwizard::testkit::RunCli;
using migwizard::testkit::TestDataPath;
using migwizard::testkit::TRun;
using migwizard::testkit::TTempDir;
using migwizard::testkit::WriteFileBytes;
namespace fs = std::filesystem;

const std::string InHouse = "rules/in-house/";
const std::string MyData = "rules/my-data/";

// Copies a fixture's input below `dir`; returns its folder.
std::string CopyInput(const TTempDir& dir, const std::string& fixture = InHouse) {
  fs::copy(TestDataPath(fixture + "input"), dir.Path() / "app", fs::copy_options::recursive);
  return dir / "app";
}

void ExpectConverted(const std::string& app, const std::string& fixture) {
  for (const char* file : {"Orders.pas", "Orders.dfm"}) {
    EXPECT_EQ(ReadFileBytes(app + "/" + file),
              ReadFileBytes(TestDataPath(fixture + "expected/" + file)))
        << file;
  }
}

// The fixture's rule file, and the same rules as a file written before
// families ([bde], [[bde.class]]) spells them.
TEST(RulesCli, AnInHouseDatasetConvertsWithTheUsersRuleFile) {
  const std::string current = ReadFileBytes(TestDataPath(InHouse + "in-house.toml"));
  std::string older = current;
  const std::pair<std::string, std::string> spellings[] = {
      {"[family.bde]", "[bde]"}, {"[[family.bde.class]]", "[[bde.class]]"}};
  for (const auto& [now, before] : spellings)
    older.replace(older.find(now), now.size(), before);
  for (const std::string& text : {current, older}) {
    TTempDir dir;
    const std::string app = CopyInput(dir);
    WriteFileBytes(dir / "rules.toml", text);
    const TRun run = RunCli("replace -q --bde --no-backup --no-log --folder " + app + " --rules " +
                            (dir / "rules.toml"));
    ASSERT_EQ(run.Status, 0) << run.Output << text;
    ExpectConverted(app, InHouse);
  }
}

// A family the user's rule file declares converts with --from and its
// label, in any letter case, and names the report's family; a name no
// family has stops the run, listing the families there are.
TEST(RulesCli, AFamilyOfTheUsersOwnConvertsWithFrom) {
  TTempDir dir;
  const std::string app = CopyInput(dir, MyData);
  const std::string rules = TestDataPath(MyData + "my-data.toml");
  const TRun unknown = RunCli("replace --from mydat --folder " + app + " --rules " + rules);
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_EQ(unknown.Output,
            "--from: unknown component family \"mydat\"; the families are: bde, ibx, mydata\n");
  EXPECT_EQ(ReadFileBytes(app + "/Orders.pas"),
            ReadFileBytes(TestDataPath(MyData + "input/Orders.pas")));

  const TRun run = RunCli("replace -q --from MyData --no-backup --no-log --folder " + app +
                          " --rules " + rules + " --report " + (dir / "report.json"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  ExpectConverted(app, MyData);
  EXPECT_NE(ReadFileBytes(dir / "report.json").find("\"from\": \"MyData\""), std::string::npos);
  // Without the rule file there is no such family.
  EXPECT_EQ(RunCli("replace --from mydata --folder " + app).Status, 2);
}

// A rule file's rename to Connection gives a dataset its connection: the
// follow-ups do not say it has none, in a run with a report (which records
// every property) or without one.
TEST(RulesCli, ARenameToConnectionGivesTheDatasetItsConnection) {
  for (const bool report : {false, true}) {
    SCOPED_TRACE(report ? "with a report" : "without a report");
    TTempDir dir;
    WriteFileBytes(dir / "app/Unit1.pas",
                   "unit Unit1;\r\ninterface\r\nuses DBTables;\r\n{$R *.dfm}\r\n"
                   "implementation\r\nend.\r\n");
    WriteFileBytes(dir / "app/Unit1.dfm",
                   "object Form1: TForm1\r\n  object Q: TQuery\r\n    MyConn = Conn1\r\n"
                   "  end\r\nend\r\n");
    WriteFileBytes(dir / "rules.toml",
                   "[[family.bde.class]]\nold = \"TQuery\"\nnew = \"TVRXQuery\"\n"
                   "rename = { MyConn = \"Connection\" }\n");
    const TRun run =
        RunCli("replace --bde --no-backup --no-log --folder " + (dir / "app") + " --rules " +
               (dir / "rules.toml") + (report ? " --report " + (dir / "report.json") : ""));
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(ReadFileBytes(dir / "app/Unit1.dfm").find("Connection = Conn1"), std::string::npos);
    EXPECT_EQ(run.Output.find("has no Connection now"), std::string::npos) << run.Output;
  }
}

// The worked examples of the documentation are the fixtures' rule files.
TEST(RulesCli, TheDocumentedExamplesAreTheFixtures) {
  const std::string guide = ReadFileBytes(std::string(MIGWIZARD_SOURCE_DIR) + "/docs/rules.md");
  for (const std::string& fixture : {InHouse + "in-house.toml", MyData + "my-data.toml"})
    EXPECT_NE(guide.find(ReadFileBytes(TestDataPath(fixture))), std::string::npos) << fixture;
}

TEST(RulesCli, ABadRuleFileStopsTheRunBeforeAnythingIsTouched) {
  TTempDir dir;
  const std::string app = CopyInput(dir);
  const std::string good = TestDataPath(InHouse + "in-house.toml");
  const std::string bad = dir / "bad.toml";
  WriteFileBytes(bad, "[[bde.class]]\nold = 'TMy Query'\nnwe = 'TVRXQuery'\n");
  const std::string expected = bad + ":1:1: class entry has no \"new\"\n" + bad +
                               ":2:7: class name \"TMy Query\" is not an identifier\n" + bad +
                               ":3:1: unknown key \"bde.class.nwe\"\n";

  const TRun check = RunCli("rules check " + good + " " + bad);
  EXPECT_EQ(check.Status, 1);
  EXPECT_EQ(check.Output, expected);

  const TRun run = RunCli("replace --bde --folder " + app + " --rules " + good + " --rules " + bad);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Output, expected);
  EXPECT_EQ(ReadFileBytes(app + "/Orders.pas"),
            ReadFileBytes(TestDataPath(InHouse + "input/Orders.pas")));
  EXPECT_FALSE(fs::exists(app + "/RBackup"));
  EXPECT_FALSE(fs::exists(app + "/Wiz_Log.txt"));
}

// A table header 50,000 levels deep once overflowed the stack of both commands.
TEST(RulesCli, ADeeplyNestedRuleFileIsAProblemOfBothCommands) {
  TTempDir dir;
  const std::string app = CopyInput(dir);
  const std::string deep = dir / "deep.toml";
  std::string header = "[a";
  for (int i = 0; i < 50000; ++i)
    header += ".a";
  WriteFileBytes(deep, "# generated\n" + header + "]\n");
  const std::string expected = deep + ":2:2: table header has more than 32 parts\n";
  for (const std::string& command :
       {"rules check " + deep, "replace --bde --folder " + app + " --rules " + deep}) {
    const TRun run = RunCli(command);
    EXPECT_EQ(run.Status, 1) << command;
    EXPECT_EQ(run.Output, expected) << command;
  }
}

TEST(RulesCli, ShowPrintsTheEffectiveRulesWhichCheckAccepts) {
  TTempDir dir;
  const TRun shipped = RunCli("rules show");
  ASSERT_EQ(shipped.Status, 0) << shipped.Output;
  EXPECT_NE(shipped.Output.find("old = \"TwwTable\"\nnew = \"TVRXTable\""), std::string::npos);

  const TRun effective = RunCli("rules show " + TestDataPath(InHouse + "in-house.toml"));
  ASSERT_EQ(effective.Status, 0) << effective.Output;
  EXPECT_NE(effective.Output.find("old = \"TMyQuery\"\nnew = \"TVRXQuery\"\nunits = "
                                  "[\"MyVRXAudit\"]\nrename = { \"SQLText\" = \"SQL\" }\n"
                                  "drop = [\"Tracking\"]\n"),
            std::string::npos)
      << effective.Output;
  WriteFileBytes(dir / "shown.toml", effective.Output);
  const TRun check = RunCli("rules check " + (dir / "shown.toml"));
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_EQ(RunCli("rules check").Status, 2);
}

}  // namespace

// An empty rule file holds no rules and is no problem; a rule file that
// cannot be read is refused with the system's reason, a FIFO without
// waiting for a writer.
TEST(RulesCli, EmptyFifoAndUnreadableRuleFiles) {
  TTempDir dir;
  const std::string empty = dir / "empty.toml";
  WriteFileBytes(empty, "");
  struct TCase {
    std::string File;
    int Status;
    std::string Says;
  };
  std::vector<TCase> cases = {
      {empty, 0, "No problems found."},
      {dir / "missing.toml", 1, "cannot read the rule file: No such file or directory"},
  };
#ifndef _WIN32
  const std::string fifo = dir / "fifo.toml";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({fifo, 1, "cannot read the rule file: it is not a regular file"});
#endif
  for (const TCase& c : cases) {
    const TRun run = RunCli("rules check " + c.File);
    EXPECT_EQ(run.Status, c.Status) << c.File << "\n" << run.Output;
    EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.File << "\n" << run.Output;
  }
}
