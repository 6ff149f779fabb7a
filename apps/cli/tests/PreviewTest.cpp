// End-to-end tests of what a replace run shows besides converting: the dry
// run, the unified diff, the JSON report and the follow-up list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "CliRun.h"
#include "testing/TempDir.h"

namespace {

using migwizard::testing::CopyExample;
using migwizard::testing::ReadFileBytes;
using migwizard::testing::RunCli;
using migwizard::testing::TRun;
using migwizard::testing::TTempDir;
using migwizard::testing::WriteFileBytes;
using nlohmann::json;

// Every file and folder below `root` with its bytes (folders with none).
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string rel = entry.path().lexically_relative(root).string();
    tree[rel] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "<folder>";
  }
  return tree;
}

// The output without the lines only a real run prints (its undo file and
// log) or only a dry run prints.
std::string SummaryOf(const std::string& output) {
  std::string summary;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end - start);
    if (!line.starts_with("Undo file: ") && !line.starts_with("Log file: ") &&
        !line.starts_with("Dry run: "))
      summary += line + "\n";
    start = end == std::string::npos ? output.size() : end + 1;
  }
  return summary;
}

TEST(Preview, DryRunLeavesTheTreeAndPrintsTheRealRunsSummary) {
  const struct {
    const char* Example;
    const char* Arguments;
  } cases[] = {
      {"bde-app", "replace --bde --project {}/OrderDesk.dpr"},
      {"ibx-app", "replace --ibx --folder {} --subdirs"},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    const std::string app = CopyExample(dir, c.Example);
    std::string arguments = c.Arguments;
    arguments.replace(arguments.find("{}"), 2, app);
    const auto before = Snapshot(dir.Path().string());
    const TRun dry = RunCli(arguments + " --dry-run");
    ASSERT_EQ(dry.Status, 0) << dry.Output;
    EXPECT_EQ(Snapshot(dir.Path().string()), before) << c.Example;
    EXPECT_NE(dry.Output.find("Dry run: no file was changed."), std::string::npos);
    const TRun real = RunCli(arguments);
    ASSERT_EQ(real.Status, 0) << real.Output;
    EXPECT_EQ(SummaryOf(dry.Output), SummaryOf(real.Output)) << c.Example;
    EXPECT_NE(Snapshot(dir.Path().string()), before) << c.Example;
  }
}

TEST(Preview, DiffAppliedWithPatchGivesTheConvertedTree) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: applies the diff with the system's patch, which Windows lacks";
#endif
  TTempDir dir;
  TTempDir originals;
  const std::string app = CopyExample(dir, "ibx-app");
  const std::string copy = CopyExample(originals, "ibx-app");
  const std::string run = "replace -q --ibx --no-backup --no-log --subdirs --diff --folder " + app;
  const TRun dry = RunCli(run + " --dry-run");
  ASSERT_EQ(dry.Status, 0) << dry.Output;
  EXPECT_NE(dry.Output.find("+++ b/Forms/Movements.pas\n"), std::string::npos) << dry.Output;
  EXPECT_EQ(dry.Output.find('\x1b'), std::string::npos);  // no colour off a terminal
  WriteFileBytes(originals / "run.diff", dry.Output);
  ASSERT_EQ(std::system(("patch -s -p1 -d " + copy + " < " + (originals / "run.diff")).c_str()), 0);
  const TRun real = RunCli(run);
  ASSERT_EQ(real.Status, 0) << real.Output;
  EXPECT_EQ(SummaryOf(real.Output), SummaryOf(dry.Output));
  std::filesystem::remove(originals / "run.diff");
  EXPECT_EQ(Snapshot(copy), Snapshot(app));
}

// Checks a value against the parts of JSON Schema the report's schema uses:
// type, enum, required, properties and items.
void CheckAgainstSchema(const json& value, const json& schema, const std::string& where) {
  if (schema.contains("type")) {
    const json types = schema["type"].is_array() ? schema["type"] : json::array({schema["type"]});
    bool matched = false;
    for (const json& type : types) {
      const std::string name = type.get<std::string>();
      matched = matched || (name == "object" && value.is_object()) ||
                (name == "array" && value.is_array()) || (name == "string" && value.is_string()) ||
                (name == "integer" && value.is_number_integer()) ||
                (name == "boolean" && value.is_boolean()) || (name == "null" && value.is_null());
    }
    EXPECT_TRUE(matched) << where << " is " << value.dump();
  }
  if (schema.contains("enum")) {
    bool listed = false;
    for (const json& option : schema["enum"])
      listed = listed || option == value;
    EXPECT_TRUE(listed) << where << " is " << value.dump();
  }
  for (const json& key : schema.value("required", json::array()))
    EXPECT_TRUE(value.contains(key.get<std::string>())) << where << " lacks " << key;
  if (schema.contains("properties") && value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      ASSERT_TRUE(schema["properties"].contains(key)) << where << " has unknown " << key;
      CheckAgainstSchema(item, schema["properties"][key], where + "." + key);
    }
  }
  if (schema.contains("items") && value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      CheckAgainstSchema(value[i], schema["items"], where + "[" + std::to_string(i) + "]");
  }
}

TEST(Preview, ReportFollowsItsSchemaAndListsEveryConvertedObject) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  const std::string report = dir / "run.json";
  const TRun run = RunCli("replace --bde --project " + app + "/OrderDesk.dpr --report " + report);
  ASSERT_EQ(run.Status, 0) << run.Output;
  const json document = json::parse(ReadFileBytes(report));
  const json schema =
      json::parse(ReadFileBytes(std::string(MIGWIZARD_SOURCE_DIR) + "/docs/report.schema.json"));
  CheckAgainstSchema(document, schema, "report");

  // Every object whose type changed in the converted text forms is listed.
  std::multiset<std::string> listed;
  for (const json& object : document["converted"]) {
    if (object["file"].get<std::string>().ends_with("Main.dfm"))
      continue;  // the binary form
    listed.insert(object["name"].get<std::string>() + ": " + object["newType"].get<std::string>());
  }
  std::multiset<std::string> inForms;
  for (const char* form : {"/DataMod.dfm", "/Forms/Orders.dfm"}) {
    const std::string text = ReadFileBytes(app + form);
    for (std::size_t at = text.find("object "); at != std::string::npos;
         at = text.find("object ", at + 1)) {
      const std::string line = text.substr(at + 7, text.find('\r', at) - at - 7);
      if (line.find(": TVRX") != std::string::npos)
        inForms.insert(line);
    }
  }
  EXPECT_FALSE(inForms.empty());
  for (const std::string& object : inForms)
    EXPECT_EQ(listed.count(object), inForms.count(object)) << object;
  EXPECT_EQ(document["filesChanged"], 6);
  EXPECT_EQ(document["options"]["from"], "BDE");
}

TEST(Preview, FollowUpsArePrintedLoggedAndReported) {
  TTempDir dir;
  WriteFileBytes(dir / "Work.pas",
                 "unit Work;\ninterface\nuses DBTables;\nimplementation\n"
                 "procedure Go;\nbegin\n  Session.AddPassword('x');\nend;\nend.\n");
  const TRun run = RunCli("replace --bde --no-backup --folder " + dir.Path().string() +
                          " --report " + (dir / "r.json"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::string item = "Work.pas:7: Session: BDE sessions have no counterpart";
  EXPECT_NE(run.Output.find("BDE session (1):"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find(item), std::string::npos) << run.Output;
  EXPECT_NE(ReadFileBytes(dir / "Wiz_Log.txt").find(item), std::string::npos);
  const json followUps = json::parse(ReadFileBytes(dir / "r.json"))["followUps"];
  ASSERT_EQ(followUps.size(), 1u);
  EXPECT_EQ(followUps[0]["line"], 7);
  EXPECT_EQ(followUps[0]["category"], "BDE session");
}

}  // namespace
