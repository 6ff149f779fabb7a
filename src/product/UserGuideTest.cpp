// The user guide's conversion tables (docs/guide.md) are rebuilt here from
// the product's type maps and by running the form rewrite rules over one
// object per class that carries every published property of the old class;
// the test fails when the guide says something else. On a failure the
// expected tables are written to the build folder, ready to paste.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "forms/FormFile.h"
#include "product/Product.h"
#include "product/RuleFiles.h"
#include "rtl/StrUtils.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using TNames = std::vector<std::string>;

// The names of the lists, one after the other.
template <typename... TLists>
TNames Join(const TLists&... lists) {
  TNames names;
  (names.insert(names.end(), std::begin(lists), std::end(lists)), ...);
  return names;
}

// The events every dataset publishes.
const TNames DatasetEvents = {"BeforeOpen",    "AfterOpen",      "BeforeClose",  "AfterClose",
                              "BeforeInsert",  "AfterInsert",    "BeforeEdit",   "AfterEdit",
                              "BeforePost",    "AfterPost",      "BeforeCancel", "AfterCancel",
                              "BeforeDelete",  "AfterDelete",    "BeforeScroll", "AfterScroll",
                              "BeforeRefresh", "AfterRefresh",   "OnCalcFields", "OnDeleteError",
                              "OnEditError",   "OnFilterRecord", "OnNewRecord",  "OnPostError",
                              "OnUpdateError", "OnUpdateRecord"};

const TNames BdeDataset = Join(
    TNames{"Active", "AutoCalcFields", "AutoRefresh", "CachedUpdates", "DatabaseName", "Filter",
           "Filtered", "FilterOptions", "ObjectView", "SessionName", "Tag", "UpdateObject"},
    DatasetEvents);
const TNames BdeQuery =
    Join(BdeDataset, TNames{"Constrained", "DataSource", "ParamCheck", "ParamData", "RequestLive",
                            "SQL.Strings", "UniDirectional", "UpdateMode"});
const TNames BdeTable = Join(
    BdeDataset, TNames{"DefaultIndex", "Exclusive", "FieldDefs", "IndexDefs", "IndexFieldNames",
                       "IndexName", "MasterFields", "MasterSource", "ReadOnly", "StoreDefs",
                       "TableLevel", "TableName", "TableType", "UpdateMode"});
const TNames BdeStoredProc = Join(
    BdeDataset, TNames{"Overload", "ParamBindMode", "ParamData", "StoredProcName", "UpdateMode"});
// What the InfoPower datasets add to their BDE ancestors.
const TNames InfoPower = {"ControlType.Strings", "PictureMasks.Strings", "ValidateWithMask"};

const TNames IbxDataset =
    Join(TNames{"Active", "AutoCalcFields", "BufferChunks", "CachedUpdates", "Database", "Filter",
                "Filtered", "ForcedRefresh", "ObjectView", "Tag", "Transaction", "UniDirectional",
                "UpdateObject", "BeforeDatabaseDisconnect", "AfterDatabaseDisconnect",
                "BeforeTransactionEnd", "AfterTransactionEnd"},
         DatasetEvents);

// The published properties of each old component class, under the spelling
// a form file uses. Nested list values are written with ".Strings".
const std::map<std::string, TNames>& OldClassProperties() {
  static const std::map<std::string, TNames> classes = {
      {"TDatabase",
       {"AliasName", "Connected", "DatabaseName", "DriverName", "Exclusive", "HandleShared",
        "KeepConnection", "LoginPrompt", "Params.Strings", "ReadOnly", "SessionName", "Tag",
        "TransIsolation", "AfterConnect", "AfterDisconnect", "BeforeConnect", "BeforeDisconnect",
        "OnLogin"}},
      {"TQuery", BdeQuery},
      {"TwwQuery", Join(BdeQuery, InfoPower)},
      {"TTable", BdeTable},
      {"TwwTable", Join(BdeTable, InfoPower)},
      {"TStoredProc", BdeStoredProc},
      {"TwwStoredProc", Join(BdeStoredProc, InfoPower)},
      {"TUpdateSQL", {"DeleteSQL.Strings", "InsertSQL.Strings", "ModifySQL.Strings", "Tag"}},
      {"TBatchMove",
       {"AbortOnKeyViol", "AbortOnProblem", "ChangedTableName", "CommitCount", "Destination",
        "KeyViolTableName", "Mappings.Strings", "Mode", "ProblemTableName", "RecordCount", "Source",
        "Tag", "Transliterate"}},
      {"TIBDatabase",
       {"AllowStreamedConnected", "Connected", "DatabaseName", "DefaultTransaction", "IdleTimer",
        "LoginPrompt", "Params.Strings", "SQLDialect", "Tag", "TraceFlags", "AfterConnect",
        "AfterDisconnect", "BeforeConnect", "BeforeDisconnect", "OnDialectDowngradeWarning",
        "OnIdleTimer", "OnLogin"}},
      {"TIBTransaction",
       {"Active", "AllowAutoStart", "AutoStopAction", "DefaultAction", "DefaultDatabase",
        "IdleTimer", "Params.Strings", "Tag", "OnIdleTimer"}},
      {"TIBQuery", Join(IbxDataset, TNames{"Constraints", "DataSource", "GeneratorField",
                                           "ParamCheck", "Params", "SQL.Strings"})},
      {"TIBDataSet", Join(IbxDataset, TNames{"DataSource", "DeleteSQL.Strings", "GeneratorField",
                                             "InsertSQL.Strings", "ModifySQL.Strings", "ParamCheck",
                                             "RefreshSQL.Strings", "SelectSQL.Strings"})},
      {"TIBTable",
       Join(IbxDataset, TNames{"DefaultIndex", "FieldDefs", "IndexDefs", "IndexFieldNames",
                               "IndexName", "MasterFields", "MasterSource", "ReadOnly", "StoreDefs",
                               "TableName", "TableTypes"})},
      {"TIBStoredProc", Join(IbxDataset, TNames{"Params", "StoredProcName"})},
      {"TIBUpdateSQL",
       {"DeleteSQL.Strings", "InsertSQL.Strings", "ModifySQL.Strings", "RefreshSQL.Strings",
        "Tag"}},
      {"TIBSQL",
       {"Database", "GoToFirstRecordOnExecute", "ParamCheck", "SQL.Strings", "Tag", "Transaction",
        "OnSQLChanging"}},
      {"TIBScript",
       {"AutoDDL", "Database", "Dataset", "Script.Strings", "Statistics", "Tag", "Terminator",
        "Transaction", "OnExecuteError", "OnParse", "OnParseError"}},
  };
  return classes;
}

// The type map of a family, in its table's order.
class TTypeTable : public TComponentReplacer {
 public:
  explicit TTypeTable(const TFamilyRules& family)
      : TComponentReplacer(&TFormParser::Create, family.Anchor, "") {
    for (const TClassMove& move : family.Classes)
      AddTypePair(move.OldClass, move.NewClass);
  }
  // Old and new type, in the order of the old types.
  std::vector<std::pair<std::string, std::string>> Pairs() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < FOldTypes->Count(); ++i) {
      std::string newType;
      FindType((*FOldTypes)[i], newType);
      pairs.emplace_back((*FOldTypes)[i], newType);
    }
    return pairs;
  }
};

// The marker every probe value carries: property `index` of the probe.
std::string Tag(std::size_t index) {
  return "<" + std::to_string(index) + ">";
}

// One object of `type` with every property of `properties`, each value
// tagged with the property's index. A connection's parameter list holds the
// parameters the rules read.
std::string ProbeObject(const std::string& type, const TNames& properties) {
  std::string text = "object Probe: " + type + "\r\n";
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const std::string& name = properties[i];
    const std::string tag = Tag(i);
    if (name == "Params.Strings") {
      text += "  Params.Strings = (\r\n    'USER NAME=" + tag + "'\r\n    'USER_NAME=" + tag +
              "'\r\n    'PASSWORD=" + tag + "'\r\n    'SERVER NAME=" + tag + "')\r\n";
    } else if (EndsText(name, ".Strings")) {
      text += "  " + name + " = (\r\n    '" + tag + "')\r\n";
    } else {
      text += "  " + name + " = '" + tag + "'\r\n";
    }
  }
  return text + "end\r\n";
}

// The properties of an object's text: name and whole value text, the lines
// of a value joined without their indentation.
std::vector<std::pair<std::string, std::string>> OutputProperties(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> properties;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.rfind("    ", 0) == 0 && !properties.empty()) {
      properties.back().second += line.substr(line.find_first_not_of(' '));
    } else if (line.rfind("  ", 0) == 0) {
      const std::size_t equals = line.find(" = ");
      properties.emplace_back(line.substr(2, equals - 2), line.substr(equals + 3));
    }
  }
  return properties;
}

std::string Code(const std::string& name) {
  return "`" + name + "`";
}

std::string CodeList(const TNames& names) {
  std::string list;
  for (const std::string& name : names)
    list += (list.empty() ? "" : ", ") + Code(name);
  return list;
}

// The table of one class: what each of its properties becomes.
std::string PropertyTable(const TComponentReplacer& replacer, TFormParser& parser,
                          const std::string& type, const TNames& properties) {
  const std::string probe = ProbeObject(type, properties);
  TFormConversion conversion;
  ConvertFormText(
      probe,
      [&](const std::string& oldType, std::string& newType) {
        return replacer.FindType(oldType, newType);
      },
      parser, conversion);
  const auto input = OutputProperties(probe);
  const auto output = OutputProperties(conversion.Output);
  std::string rows;
  TNames kept;
  for (std::size_t i = 0; i < properties.size(); ++i) {
    TNames targets;
    bool sameValue = true;
    for (const auto& [name, value] : output) {
      if (value.find(Tag(i)) != std::string::npos) {
        targets.push_back(name);
        sameValue = sameValue && value == input[i].second;
      }
    }
    if (targets.empty()) {
      rows += "| " + Code(properties[i]) + " | dropped |\n";
    } else if (targets.size() == 1 && targets[0] == properties[i] && sameValue) {
      kept.push_back(properties[i]);
    } else {
      rows += "| " + Code(properties[i]) + " | " + (sameValue ? "renamed to " : "moved into ") +
              CodeList(targets) + " |\n";
    }
  }
  if (!kept.empty())
    rows += "| " + CodeList(kept) + " | kept |\n";
  for (const auto& [name, value] : output) {
    if (value.find('<') == std::string::npos)
      rows += "| " + Code(name) + " | added, " + Code(value) + " |\n";
  }
  return "| Property | What happens |\n|---|---|\n" + rows;
}

// The tables of one family: its classes and, per component class, its properties.
std::string FamilyTables(TComponentReplacer& replacer, const TFamilyRules& family) {
  // A dataset's database alias becomes a link to the connection that
  // defines it; the probe's alias is the one of a connection "dbAlias".
  const std::unique_ptr<TFormParser> parser = replacer.NewFormParser();
  parser->SetOnConvertValue([](const std::string&, const std::string& value,
                               std::string& newValue) { newValue = "dbAlias" + value; });
  const auto pairs = TTypeTable(family).Pairs();
  std::string text = "| Class | Becomes |\n|---|---|\n";
  for (const auto& [oldType, newType] : pairs)
    text += "| " + Code(oldType) + " | " + Code(newType) + " |\n";
  for (const auto& [oldType, newType] : pairs) {
    if (oldType[0] == 'E')
      continue;  // exception classes appear in code only
    const auto found = std::find_if(
        OldClassProperties().begin(), OldClassProperties().end(),
        [&oldType = oldType](const auto& entry) { return SameText(entry.first, oldType); });
    EXPECT_NE(found, OldClassProperties().end()) << "no property list for " << oldType;
    if (found == OldClassProperties().end())
      continue;
    text += "\n#### " + Code(found->first) + " to " + Code(newType) + "\n\n" +
            PropertyTable(replacer, *parser, found->first, found->second);
  }
  return text;
}

// The part of the guide between the markers of a direction's tables.
std::string GuideSection(const std::string& guide, const std::string& direction) {
  const std::string begin = "<!-- tables " + direction + " -->\n";
  const std::string end = "<!-- end of tables " + direction + " -->";
  const std::size_t from = guide.find(begin);
  const std::size_t to = guide.find(end);
  if (from == std::string::npos || to == std::string::npos || to < from)
    return "(no tables for " + direction + ")";
  return guide.substr(from + begin.size(), to - from - begin.size());
}

struct TUserGuide : ::testing::Test {
  TProduct Product;
};

TEST_F(TUserGuide, TablesMatchTheRewriteRules) {
  const std::string guide =
      testkit::ReadFileBytes(std::string(MIGWIZARD_SOURCE_DIR) + "/docs/guide.md");
  const std::vector<TFamilyRules>& families = ShippedRules().Families;
  for (std::size_t i = 0; i < families.size(); ++i) {
    const std::string& label = families[i].Label;
    const std::string expected = FamilyTables(Product.FamilyReplacer({i}), families[i]);
    if (GuideSection(guide, label) != expected) {
      const std::string path = std::string(MIGWIZARD_BINARY_DIR) + "/guide-tables-" + label + ".md";
      testkit::WriteFileBytes(path, expected);
      ADD_FAILURE() << "docs/guide.md's " << label
                    << " tables differ from the rules; the tables the rules give are in " << path;
    }
  }
}

}  // namespace
}  // namespace migwizard
