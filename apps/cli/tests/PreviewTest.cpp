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

using migwizard::testkit::CopyExample;
using migwizard::testkit::PathBelow;
using migwizard::testkit::ReadFileBytes;
using migwizard::testkit::RunCli;
using migwizard::testkit::TRun;
using migwizard::testkit::TTempDir;
using migwizard::testkit::WriteFileBytes;
using nlohmann::json;
namespace fs = std::filesystem;

// Every file and folder below `root` with its bytes (folders with none).
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string rel = entry.path().lexically_relative(root).string();
    tree[rel] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "<folder>";
  }
  return tree;
}

// The output without the lines only a real run prints (its undo file,
// checklist and log) or only a dry run prints.
std::string SummaryOf(const std::string& output) {
  std::string summary;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end - start);
    if (!line.starts_with("Undo file: ") && !line.starts_with("Log file: ") &&
        !line.starts_with("Checklist: ") && !line.starts_with("Dry run: ") &&
        !line.starts_with("Replace procedure was performed"))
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

json ReportSchema() {
  return json::parse(ReadFileBytes(std::string(MIGWIZARD_SOURCE_DIR) + "/docs/report.schema.json"));
}

// Runs the command with a report written to `report`; the report, checked
// against its schema.
json ReportOfRun(const std::string& arguments, const std::string& report) {
  const TRun run = RunCli(arguments + " --report " + report);
  EXPECT_EQ(run.Status, 0) << run.Output;
  const json document = json::parse(ReadFileBytes(report));
  CheckAgainstSchema(document, ReportSchema(), "report");
  return document;
}

TEST(Preview, ReportsOfTheExamplesFollowTheSchema) {
  TTempDir dir;
  const std::string ibx = CopyExample(dir, "ibx-app");
  const json document = ReportOfRun("replace --ibx --subdirs --folder " + ibx, dir / "ibx.json");
  EXPECT_EQ(document["options"]["project"], nullptr);
  EXPECT_FALSE(document["addedUnits"].empty());
  for (const json& object : document["converted"]) {
    EXPECT_FALSE(object["properties"].empty()) << object["name"];
    EXPECT_TRUE(object["rule"].get<std::string>().starts_with("ibx.toml: ")) << object["rule"];
  }
}

// Each file's encoding and form kind, as its marks tell them; a file the run
// skipped did not read.
TEST(Preview, ReportNamesEachFilesEncodingAndFormKind) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  WriteFileBytes(app + "/Utf8.pas", "\xEF\xBB\xBFunit Utf8;\r\nend.\r\n");
  WriteFileBytes(app + "/Wide.pas", std::string("\xFF\xFEu\0n\0i\0t\0", 10));
  WriteFileBytes(app + "/Big.pas", std::string("\xFE\xFF\0u\0n\0i\0t", 10));
  const json document = ReportOfRun("replace --bde --folder " + app, dir / "run.json");
  std::map<std::string, std::string> kinds;
  for (const json& file : document["files"]) {
    const std::string path = file["path"];
    kinds[path.substr(path.find_last_of("/\\") + 1)] =
        file["encoding"].get<std::string>() + " " +
        (file["form"].is_null() ? "unit" : file["form"].get<std::string>());
  }
  EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"Big.pas", "unknown unit"},
                                                       {"DataMod.dfm", "ANSI text"},
                                                       {"DataMod.pas", "ANSI unit"},
                                                       {"Main.dfm", "ANSI binary"},
                                                       {"Main.pas", "ANSI unit"},
                                                       {"OrderDesk.dpr", "ANSI unit"},
                                                       {"Utf8.pas", "UTF-8 unit"},
                                                       {"Wide.pas", "UTF-16 unit"}}));
}

TEST(Preview, ReportFollowsItsSchemaAndListsEveryConvertedObject) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  const json document =
      ReportOfRun("replace --bde --project " + app + "/OrderDesk.dpr", dir / "run.json");
  EXPECT_EQ(document["options"]["project"], PathBelow(app, "OrderDesk.dpr"));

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

// The report takes each file's objects and units as the run takes the file;
// a file the run leaves out afterwards (a unit whose form is damaged, with
// --skip-damaged) is in neither list, and the page counts the objects the
// document lists.
TEST(Preview, ReportLeavesOutTheFilesTheRunLeftOut) {
  std::map<std::string, std::string> pages;
  for (const char* report : {"run.json", "run.html"}) {
    TTempDir dir;
    const std::string app = CopyExample(dir, "bde-app");
    WriteFileBytes(app + "/Main.dfm", ReadFileBytes(app + "/Main.dfm").substr(0, 40));
    const TRun run = RunCli("replace --bde --skip-damaged --project " + app +
                            "/OrderDesk.dpr --report " + (dir / report));
    ASSERT_EQ(run.Status, 0) << run.Output;
    pages[report] = ReadFileBytes(dir / report);
  }
  const json document = json::parse(pages["run.json"]);
  std::set<std::string> files;
  for (const json& object : document["converted"])
    files.insert(fs::path(object["file"].get<std::string>()).filename().string());
  for (const json& unit : document["addedUnits"])
    files.insert(fs::path(unit["file"].get<std::string>()).filename().string());
  EXPECT_EQ(files,
            (std::set<std::string>{"DataMod.dfm", "DataMod.pas", "Orders.dfm", "Orders.pas"}));
  EXPECT_NE(pages["run.html"].find("id=\"objectsConverted\">" +
                                   std::to_string(document["converted"].size()) + "<"),
            std::string::npos);
}

// What the report says of each property, unit and follow-up, with the rules:
// a shipped file's, a user's file's with its line, the built-in ones.
TEST(Preview, ReportNamesWhatBecameOfEachPropertyAndTheRuleBehindIt) {
  TTempDir dir;
  WriteFileBytes(dir / "Main.pas",
                 "unit Main;\ninterface\nuses Forms, DBTables;\ntype\n"
                 "  TMainForm = class(TForm)\n    Db: TDatabase;\n    Orders: TTable;\n"
                 "    Audit: TMyQuery;\n  end;\nimplementation\n{$R *.dfm}\nend.\n");
  WriteFileBytes(dir / "Main.dfm",
                 "object MainForm: TMainForm\r\n"   // 1
                 "  object Db: TDatabase\r\n"       // 2
                 "    DatabaseName = 'ORDERS'\r\n"  // 3
                 "    Params.Strings = (\r\n"       // 4
                 "      'USER NAME=clerk'\r\n"      // 5
                 "      'lc_ctype=WIN1252')\r\n"    // 6
                 "  end\r\n"                        // 7
                 "  object Orders: TTable\r\n"      // 8
                 "    TableName = 'ORDERS'\r\n"     // 9
                 "    IndexFieldNames = 'ID'\r\n"   // 10
                 "    TableType = ttParadox\r\n"    // 11
                 "  end\r\n"                        // 12
                 "  object Audit: TMyQuery\r\n"     // 13
                 "    SQLText.Strings = (\r\n"      // 14
                 "      'select 1')\r\n"            // 15
                 "    Tracking = True\r\n"          // 16
                 "  end\r\n"
                 "end\r\n");
  TTempDir rulesDir;
  const std::string rules = rulesDir / "my.toml";
  WriteFileBytes(rules,
                 "# in-house\n[[bde.class]]\nold = \"TMyQuery\"\nnew = \"TVRXQuery\"\n"
                 "rename = { SQLText = \"SQL\" }\ndrop = [\"Tracking\"]\n");
  const std::string report = rulesDir / "r.json";
  const TRun run = RunCli("replace --bde --no-backup --dry-run --folder " + dir.Path().string() +
                          " --rules " + rules + " --report " + report);
  ASSERT_EQ(run.Status, 0) << run.Output;
  const json document = json::parse(ReadFileBytes(report));
  CheckAgainstSchema(document, ReportSchema(), "report");

  std::vector<std::string> properties;
  for (const json& object : document["converted"]) {
    properties.push_back(object["name"].get<std::string>() + " " +
                         object["rule"].get<std::string>());
    for (const json& p : object["properties"])
      properties.push_back(std::to_string(p["line"].get<int>()) + " " +
                           p["action"].get<std::string>() + " " + p["name"].dump() + " " +
                           p["newName"].dump() + " " + p["value"].dump() + " " +
                           p["newValue"].dump() + " " + p["rule"].dump());
  }
  const std::string own = rules + ":2: TMyQuery";
  EXPECT_EQ(
      properties,
      (std::vector<std::string>{
          "Db bde.toml: TDatabase -> TVRXConnection",
          "3 dropped \"DatabaseName\" null \"'ORDERS'\" null "
          "\"built-in: a TDatabase's alias definition\"",
          "4 moved \"Params.Strings\" \"Username\" \"'USER NAME=clerk'\" \"'clerk'\" "
          "\"built-in: TDatabase parameters: USER NAME -> Username\"",
          "4 dropped \"Params.Strings\" null \"'lc_ctype=WIN1252'\" null "
          "\"built-in: TDatabase parameters\"",
          "Orders bde.toml: TTable -> TVRXTable",
          "9 kept \"TableName\" \"TableName\" \"'ORDERS'\" null null",
          "10 renamed \"IndexFieldNames\" \"DetailFields\" \"'ID'\" null "
          "\"built-in move: IndexFieldNames -> DetailFields\"",
          "11 dropped \"TableType\" null \"ttParadox\" null \"target class TVRXTable\"",
          "8 added null \"AutoCommit\" \"True\" null \"built-in: datasets get AutoCommit = "
          "True\"",
          "Audit " + own + " -> TVRXQuery",
          "14 renamed \"SQLText.Strings\" \"SQL.Strings\" \"(\\r\\n      'select 1')\" null " +
              json(own + " rename SQLText -> SQL").dump(),
          "16 dropped \"Tracking\" null \"True\" null " + json(own + " drop Tracking").dump(),
          "13 added null \"AutoCommit\" \"True\" null \"built-in: datasets get AutoCommit = "
          "True\""}));
  EXPECT_EQ(document["addedUnits"],
            json::parse(R"([{"file": )" + json(dir / "Main.pas").dump() +
                        R"(, "line": 3, "units": ["DBAccess", "VRX", "MemDS", "VRXError"]}])"));

  std::vector<std::string> followUps;
  for (const json& item : document["followUps"])
    followUps.push_back(std::filesystem::path(item["file"].get<std::string>()).filename().string() +
                        ":" + std::to_string(item["line"].get<int>()) + " " +
                        item["category"].get<std::string>() + " (" + item["rule"].dump() +
                        ") was " + item["originalLine"].dump());
  // A form's items stand at their objects in the converted form; the
  // report keeps the lines they named in the original.
  EXPECT_EQ(followUps, (std::vector<std::string>{
                           "Main.dfm:2 Connection parameter dropped "
                           "(\"built-in: TDatabase parameters\") was 4",
                           "Main.dfm:5 Property dropped (\"target class TVRXTable\") was 11",
                           // A table that names no database reads local tables.
                           "Main.dfm:5 Dataset without a connection "
                           "(\"bde.toml: TTable -> TVRXTable\") was 8",
                           "Main.pas:7 Transaction field without a component "
                           "(\"built-in: a TDatabase field gets a Transaction field\") was null"}));
  EXPECT_NE(run.Output.find("Main.dfm:2: Db: parameter 'lc_ctype=WIN1252' was dropped; no "
                            "property of the connection takes it, so set it by hand (rule: "
                            "built-in: TDatabase parameters)"),
            std::string::npos)
      << run.Output;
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

// The member uses a run renames in code are printed as a count, logged one
// by one and listed in the report; without the option they are follow-ups.
TEST(Preview, PropertiesRenamedInCodeAreCountedLoggedAndReported) {
  const std::string run = "replace --ibx --subdirs --no-backup --folder ";
  TTempDir dir;
  const json kept = ReportOfRun(run + CopyExample(dir, "ibx-app"), dir / "kept.json");
  std::set<std::string> noted;
  for (const json& item : kept["followUps"]) {
    if (item["category"] == "Property used in code")
      noted.insert(fs::path(item["file"].get<std::string>()).filename().string() + ":" +
                   std::to_string(item["line"].get<int>()));
  }
  EXPECT_EQ(noted, (std::set<std::string>{"DataMod.pas:54", "Main.pas:66"}));
  EXPECT_FALSE(kept["options"]["renamePropertiesInCode"].get<bool>());
  EXPECT_TRUE(kept["renamedInCode"].empty());

  TTempDir other;
  const std::string app = CopyExample(other, "ibx-app");
  const json renamed =
      ReportOfRun(run + app + " --rename-properties-in-code", other / "renamed.json");
  EXPECT_TRUE(renamed["options"]["renamePropertiesInCode"].get<bool>());
  std::set<std::string> listed;
  for (const json& rename : renamed["renamedInCode"])
    listed.insert(
        fs::path(rename["file"].get<std::string>()).filename().string() + ":" +
        std::to_string(rename["line"].get<int>()) + " " + rename["receiver"].get<std::string>() +
        "." + rename["property"].get<std::string>() + " -> " +
        rename["newProperty"].get<std::string>() + " (" + rename["rule"].get<std::string>() + ")");
  EXPECT_EQ(listed, (std::set<std::string>{
                        "DataMod.pas:54 Check.Database -> Connection (built-in move: Database -> "
                        "Connection)",
                        "Main.pas:66 PriceSQL.Database -> Connection (built-in move: Database -> "
                        "Connection)"}));
  const std::string log = ReadFileBytes(PathBelow(app, "Wiz_Log.txt"));
  EXPECT_NE(log.find("Properties renamed in code: 2"), std::string::npos) << log;
  EXPECT_NE(log.find("Property renamed in code: PriceSQL.Database -> Connection (line 66)"),
            std::string::npos)
      << log;
  EXPECT_NE(ReadFileBytes(PathBelow(app, "Main.pas")).find("PriceSQL.Connection := "),
            std::string::npos);
}

}  // namespace
