// The base rewrite rules, TFormParser's own bodies of ConvertProperty and
// BuildObjectText: what every converted object gets whichever family it came
// from. A dataset's alias becomes its connection, a TDatabase's parameters
// become properties, a BDE query's DataSource its MasterSource, and only the
// properties the target class has are kept. Property and type names are
// compared exactly. Each decision is recorded with the rule's name.
#include "forms/FormParser.h"

#include "rtl/LineBreak.h"

namespace migwizard {

namespace {

// Appends one written property: two spaces more than the object, the name,
// " = ", the value's lines (every line after the first with the blanks it
// already has) and a line break.
void AppendProperty(std::string& text, std::string_view indent, const std::string& name,
                    const TStringList& lines, const std::string& lineBreak) {
  text.append(indent).append("  ").append(name).append(" = ");
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0)
      text += lineBreak;
    text += lines[i];
  }
  text += lineBreak;
}

}  // namespace

void TFormParser::ConvertProperty(const std::string& propName, const std::string& value) {
  const std::string& type = FormState().ObjType;
  if (propName == "DatabaseName") {
    // A TDatabase defines the alias; a dataset's alias becomes its connection.
    if (type == "TDatabase")
      DropProperty(propName, value, "built-in: a TDatabase's alias definition");
    else if (!AddConnection(propName, value))
      DropProperty(propName, value, "built-in: alias lookup");
  } else if (propName == "Params.Strings" && type == "TDatabase") {
    AddParamProperties(
        propName, value,
        {{"USER NAME", "Username"}, {"PASSWORD", "Password"}, {"SERVER NAME", "Server"}},
        "built-in: TDatabase parameters");
  } else if (propName == "DataSource" && type == "TQuery") {
    if (!value.empty())
      WriteProperty(propName, "MasterSource", value, "built-in: TQuery DataSource -> MasterSource");
    else
      DropProperty(propName, value, "built-in: TQuery DataSource -> MasterSource");
  } else if (propName == "ParamData" && (type == "TQuery" || type == "TStoredProc")) {
    if (!value.empty())
      WriteProperty(propName, propName, value);
    else
      DropProperty(propName, value, "built-in: TQuery and TStoredProc ParamData");
  } else if (TargetClassKeeps(propName)) {
    WriteProperty(propName, propName, value);
  } else {
    DropProperty(propName, value, "target class " + FNewClassName);
  }
}

void TFormParser::BuildObjectText(int level, std::string& text) {
  text.clear();
  const TFormParseState& state = FormState();
  if (state.Keyword.empty() || state.ObjName.empty())
    return;
  Assert(level >= 0, "An object's level cannot be negative");
  const std::string indent = ObjectIndent(level);
  const std::string& type = FNewClassName.empty() ? state.ObjType : FNewClassName;
  text.append(indent).append(state.Keyword).append(" ").append(state.ObjName).append(": ");
  text.append(type).append(FLineBreak);
  for (int i = 0; i < FProperties->Count(); ++i)
    AppendOutputProperty(text, indent, i);
  for (int i = 0; i < FNestedObjects->Count(); ++i)
    text.append((*FNestedObjects)[i]).append(FLineBreak);
  text.append(indent).append("end").append(FLineBreak);
}

std::string TFormParser::ObjectIndent(int level) const {
  const TTextSpan& keyword = FormState().KeywordSpan;
  const auto at = static_cast<std::size_t>(keyword.Start - 1);
  const std::size_t start =
      keyword.Length > 0 ? IndentStart(FParsedText, at) : std::string_view::npos;
  if (start == std::string_view::npos)
    return std::string(static_cast<std::size_t>(level) * 2, ' ');
  return std::string(FParsedText.substr(start, at - start));
}

// A property the rules left as it was is its source text; any other is
// written from its name and value lines.
void TFormParser::AppendOutputProperty(std::string& text, std::string_view indent,
                                       int index) const {
  const TTextSpan& source = FPropertySources[static_cast<std::size_t>(index)];
  if (source.Length > 0) {
    text.append(FParsedText.substr(static_cast<std::size_t>(source.Start - 1),
                                   static_cast<std::size_t>(source.Length)));
    text += FLineBreak;
    return;
  }
  const auto& value = *static_cast<const TStringList*>(FProperties->Objects(index));
  AppendProperty(text, indent, (*FProperties)[index], value, FLineBreak);
}

}  // namespace migwizard
