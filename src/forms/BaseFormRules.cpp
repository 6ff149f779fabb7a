// The base rewrite rules, TFormParser's own bodies of ConvertProperty and
// BuildObjectText: what every converted object gets whichever family it came
// from. A dataset's alias becomes its connection, a TDatabase's parameters
// become properties, a BDE query's DataSource its MasterSource, and only the
// properties the target class has are kept. Property and type names are
// compared exactly.
#include "forms/FormParser.h"

namespace migwizard {

namespace {

// One written property: the name, " = ", and the value's lines, every line
// after the first on its own line indented four spaces more than the object.
std::string PropertyText(const std::string& indent, const std::string& name,
                         const TStringList& lines, const std::string& lineBreak) {
  std::string text = indent + "  " + name + " = ";
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0)
      text += lineBreak + indent + "    ";
    text += lines[i];
  }
  return text;
}

}  // namespace

void TFormParser::ConvertProperty(const std::string& propName, const std::string& value) {
  const std::string& type = FormState().ObjType;
  if (propName == "DatabaseName") {
    // A TDatabase defines the alias; a dataset's alias becomes its connection.
    if (type != "TDatabase")
      AddConnection(propName, value);
  } else if (propName == "Params.Strings" && type == "TDatabase") {
    AddParamProperties(
        value, {{"USER NAME", "Username"}, {"PASSWORD", "Password"}, {"SERVER NAME", "Server"}});
  } else if (propName == "DataSource" && type == "TQuery") {
    if (!value.empty())
      KeepProperty("MasterSource", value);
  } else if (propName == "ParamData" && (type == "TQuery" || type == "TStoredProc")) {
    if (!value.empty())
      KeepProperty("ParamData", value);
  } else if (TargetClassKeeps(propName)) {
    KeepProperty(propName, value);
  }
}

void TFormParser::BuildObjectText(int level, std::string& text) {
  text.clear();
  const TFormParseState& state = FormState();
  if (state.Keyword.empty() || state.ObjName.empty())
    return;
  Assert(level >= 0, "An object's level cannot be negative");
  const std::string indent(static_cast<std::size_t>(level) * 2, ' ');
  const std::string& type = FNewClassName.empty() ? state.ObjType : FNewClassName;
  text = indent + state.Keyword + " " + state.ObjName + ": " + type + FLineBreak;
  for (int i = 0; i < FProperties->Count(); ++i) {
    const auto& value = *static_cast<const TStringList*>(FProperties->Objects(i));
    text += PropertyText(indent, (*FProperties)[i], value, FLineBreak) + FLineBreak;
  }
  for (int i = 0; i < FNestedObjects->Count(); ++i)
    text += (*FNestedObjects)[i] + FLineBreak;
  text += indent + "end" + FLineBreak;
}

}  // namespace migwizard
