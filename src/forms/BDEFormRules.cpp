// The BDE rewrite rules: TFormParser's own bodies of ConvertProperty and
// BuildObjectText. Property and type names are compared exactly.
#include "forms/FormParser.h"

namespace migwizard {

namespace {

// Connection parameters of a TDatabase and the properties they become.
struct TParamProperty {
  const char* Param;
  const char* Property;
};
const TParamProperty kDatabaseParams[] = {
    {"USER NAME", "Username"}, {"PASSWORD", "Password"}, {"SERVER NAME", "Server"}};

// One written property: the name, " = ", and the value's lines, every line
// after the first on its own line indented four spaces more than the object.
std::string PropertyText(const std::string& indent, const std::string& name,
                         const TStringList& lines) {
  std::string text = indent + "  " + name + " = ";
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0)
      text += "\r\n" + indent + "    ";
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
    TStringList params;
    params.SetText(StripEnds(value));
    for (int i = 0; i < params.Count(); ++i)
      params.Put(i, StripEnds(TrimText(params[i])));
    for (const auto& param : kDatabaseParams) {
      const std::string found = params.Values(param.Param);
      if (!found.empty())
        AddQuotedProperty(param.Property, found);
    }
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
  TStringList lines;
  lines.Add(indent + state.Keyword + " " + state.ObjName + ": " + type);
  for (int i = 0; i < FProperties->Count(); ++i) {
    const auto& value = *static_cast<const TStringList*>(FProperties->Objects(i));
    lines.Add(PropertyText(indent, (*FProperties)[i], value));
  }
  for (int i = 0; i < FNestedObjects->Count(); ++i)
    lines.Add((*FNestedObjects)[i]);
  lines.Add(indent + "end");
  text = lines.Text();
}

}  // namespace migwizard
