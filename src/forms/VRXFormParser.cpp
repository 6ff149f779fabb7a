#include "forms/VRXFormParser.h"

#include <string_view>

#include "forms/ClassPropertyRules.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// A property renamed with its value unchanged: for an object of one of
// `Types` (any type when the first is empty). Property and type names are
// compared exactly.
struct TMove {
  std::string_view Property;
  std::string_view Target;
  std::string_view Types[4];
};

const TMove Moves[] = {
    {"Database", "Connection", {}},
    {"DefaultDatabase", "DefaultConnection", {}},
    {"DatabaseName", "Database", {"TIBDatabase"}},
    {"DefaultAction", "DefaultCloseAction", {"TIBTransaction"}},
    // The SQL properties of a TIBDataSet.
    {"SelectSQL.Strings", "SQL.Strings", {"TIBDataSet"}},
    {"RefreshSQL.Strings", "SQLRefresh.Strings", {"TIBDataSet"}},
    {"InsertSQL.Strings", "SQLInsert.Strings", {"TIBDataSet"}},
    {"ModifySQL.Strings", "SQLUpdate.Strings", {"TIBDataSet"}},
    {"DeleteSQL.Strings", "SQLDelete.Strings", {"TIBDataSet"}},
    {"Script.Strings", "SQL.Strings", {"TIBScript"}},
    {"Terminator", "Delimiter", {"TIBScript"}},
    {"DataSource", "MasterSource", {"TIBQuery", "TIBDataSet"}},
    {"IndexFieldNames", "DetailFields", {"TIBDataSet", "TTable", "TIBTable", "TIBQuery"}},
};

// The dataset types that get "AutoCommit", in lower case.
const std::string_view DatasetTypes[] = {
    "tquery",   "ttable",   "tstoredproc",   "twwquery",   "twwtable",  "twwstoredproc",
    "tibquery", "tibtable", "tibstoredproc", "tibdataset", "tibscript", "tibsql"};

// The new classes that are datasets: an object a rule file moves to one of
// them (an in-house TQuery descendant) gets "AutoCommit" as the shipped
// dataset classes do. In lower case.
const std::string_view DatasetTargets[] = {"tvrxquery", "tvrxtable", "tvrxstoredproc", "tvrxscript",
                                           "tvrxsql"};

bool AppliesTo(const TMove& move, const std::string& type) {
  if (move.Types[0].empty())
    return true;
  for (std::string_view candidate : move.Types) {
    if (!candidate.empty() && candidate == type)
      return true;
  }
  return false;
}

template <std::size_t N>
bool IsOneOf(const std::string& type, const std::string_view (&lowerNames)[N]) {
  for (std::string_view name : lowerNames) {
    if (SameText(name, type))
      return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<TFormParser> TVRXFormParser::Create(TParseStateClass stateClass) {
  return std::make_unique<TVRXFormParser>(stateClass);
}

bool TVRXFormParser::MoveProperty(const std::string& propName, const std::string& value) {
  const std::string& type = FormState().ObjType;
  for (const TMove& move : Moves) {
    if (move.Property == propName && AppliesTo(move, type)) {
      // The entry's name: "built-in move: Database -> Connection".
      std::string rule;
      if (Records(TPropertyAction::Renamed))
        rule = "built-in move: " + propName + " -> " + std::string(move.Target);
      WriteProperty(propName, std::string(move.Target), value, rule);
      return true;
    }
  }
  return false;
}

void TVRXFormParser::ConvertProperty(const std::string& propName, const std::string& value) {
  const std::string& type = FormState().ObjType;
  // A rule file's renames and drops for the class come before the own rules.
  std::string renamed;
  std::string rule;
  switch (ApplyClassPropertyRules(type, propName, renamed, &rule)) {
    case TPropertyRuleAction::Drop:
      DropProperty(propName, value, std::move(rule));
      return;
    case TPropertyRuleAction::Rename:
      WriteProperty(propName, renamed, value, rule);
      return;
    case TPropertyRuleAction::None:
      break;
  }
  if (MoveProperty(propName, value))
    return;
  if (propName == "Params.Strings" && type == "TIBDatabase") {
    // The user name and password become properties; the list is dropped.
    AddParamProperties(propName, value, {{"USER_NAME", "Username"}, {"PASSWORD", "Password"}},
                       "built-in: TIBDatabase parameters");
  } else if (propName == "DatabaseName" && type == "TDatabase") {
    // The alias definition itself is dropped.
    DropProperty(propName, value, "built-in: a TDatabase's alias definition");
  } else if (propName != "DatabaseName" || !AddConnection(propName, value)) {
    TFormParser::ConvertProperty(propName, value);
  }
}

void TVRXFormParser::BuildObjectText(int level, std::string& text) {
  if (IsOneOf(FormState().ObjType, DatasetTypes) || IsOneOf(NewClassName(), DatasetTargets)) {
    std::unique_ptr<TStringList> lines = NewValueLines();
    lines->Add("True");
    AddProperty("AutoCommit", std::move(lines));
    if (Records(TPropertyAction::Added))
      NoteChange({TPropertyAction::Added,
                  {},
                  "AutoCommit",
                  "True",
                  {},
                  "built-in: datasets get AutoCommit = True"},
                 true);
  }
  TFormParser::BuildObjectText(level, text);
}

}  // namespace migwizard
