#include "forms/VRXFormParser.h"

#include <string_view>

#include "forms/PropertyMoves.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// The dataset types that get "AutoCommit", in lower case.
const std::string_view DatasetTypes[] = {
    "tquery",   "ttable",   "tstoredproc",   "twwquery",   "twwtable",  "twwstoredproc",
    "tibquery", "tibtable", "tibstoredproc", "tibdataset", "tibscript", "tibsql"};

// The new classes that are datasets: an object a rule file moves to one of
// them (an in-house TQuery descendant) gets "AutoCommit" as the shipped
// dataset classes do. In lower case.
const std::string_view DatasetTargets[] = {"tvrxquery", "tvrxtable", "tvrxstoredproc", "tvrxscript",
                                           "tvrxsql"};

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
  const TPropertyMove* move = FindPropertyMove(FormState().ObjType, propName);
  if (move == nullptr)
    return false;
  // The entry's name: "built-in move: Database -> Connection".
  std::string rule;
  if (Records(TPropertyAction::Renamed))
    rule = PropertyMoveRule(*move);
  WriteProperty(propName, std::string(move->Target), value, rule);
  return true;
}

void TVRXFormParser::ConvertProperty(const std::string& propName, const std::string& value) {
  const std::string& type = FormState().ObjType;
  // A rule file's renames and drops for the class come before the own rules.
  std::string renamed;
  std::string rule;
  switch (ApplyPropertyRules(type, propName, renamed, &rule)) {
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
