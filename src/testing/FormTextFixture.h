// Test helpers for the form parser tests: small form texts, a compact view
// of what a parse collected, an alias lookup and stand-in target classes.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/FormClassRules.h"
#include "forms/FormParser.h"
#include "rtl/StrUtils.h"

namespace migwizard::testkit {

// The lines, each followed by CR LF, as a form file holds them.
inline std::string FormText(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (auto line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The output properties as "Name=line|line; Name=line".
inline std::string DumpProperties(const TFormParser& parser) {
  const TStringList& properties = parser.Properties();
  std::string result;
  for (int i = 0; i < properties.Count(); ++i) {
    if (i > 0)
      result += "; ";
    result += properties[i] + "=";
    const auto& lines = *static_cast<const TStringList*>(properties.Objects(i));
    for (int k = 0; k < lines.Count(); ++k)
      result += (k > 0 ? "|" : "") + lines[k];
  }
  return result;
}

// Parses the object at the start of `text` as the object to become
// `newClass`; returns whether the parse succeeded.
inline bool ParseObject(TFormParser& parser, const std::string& text, const std::string& newClass) {
  parser.SetNewClassName(newClass);
  int position = 1;
  return parser.Parse(text, "<object>", position);
}

// Parses `body` (property lines, indented two spaces) as an object of type
// `type` to become `newClass`, builds its text at level 0 and returns the
// output properties; "parse failed" when the object did not parse.
inline std::string ConvertObject(TFormParser& parser, const std::string& type,
                                 const std::string& newClass,
                                 const std::vector<std::string>& body) {
  std::string text = "object Obj1: " + type + "\r\n";
  for (const auto& line : body)
    text += "  " + line + "\r\n";
  text += "end\r\n";
  if (!ParseObject(parser, text, newClass))
    return "parse failed";
  std::string objectText;
  parser.BuildObjectText(0, objectText);
  return DumpProperties(parser);
}

// The alias lookup of the tests: MyAlias (any case) is defined by
// DataModule1.Database1.
inline void LookupTestAlias(const std::string& propName, const std::string& value,
                            std::string& newValue) {
  newValue = propName == "DatabaseName" && CompareText(value, "MyAlias") == 0
                 ? "DataModule1.Database1"
                 : "";
}

// Class rules with small stand-ins for the target classes and no rule
// file's property rules; `parser`, when given, consults them.
inline const TFormClassRules& TestClassRules(TFormParser* parser = nullptr) {
  static const TFormClassRules rules = [] {
    const std::pair<std::string, std::vector<std::string>> classes[] = {
        {"TVRXConnection",
         {"Name", "Tag", "Connected", "Database", "Username", "Password", "Server", "LoginPrompt",
          "Params", "DefaultTransaction"}},
        {"TVRXQuery",
         {"Name", "Tag", "Active", "Connection", "Transaction", "SQL", "Params", "MasterSource",
          "MasterFields", "DetailFields", "AutoCommit", "SQLUpdate", "SQLInsert", "SQLDelete",
          "SQLRefresh"}},
        {"TVRXTable",
         {"Name", "Tag", "Active", "Connection", "TableName", "MasterSource", "DetailFields",
          "IndexFieldNames", "AutoCommit"}},
        {"TVRXTransaction", {"Name", "DefaultConnection", "DefaultCloseAction", "Params"}},
        {"TVRXScript", {"Name", "Connection", "Transaction", "SQL", "Delimiter", "AutoCommit"}},
        {"TVRXSQL", {"Name", "Connection", "Transaction", "SQL", "AutoCommit"}},
    };
    TFormClassRules made;
    for (const auto& [name, properties] : classes)
      made.Targets.Add(std::make_unique<TClassInfo>(name, properties));
    return made;
  }();
  if (parser != nullptr)
    parser->SetClassRules(&rules);
  return rules;
}

}  // namespace migwizard::testkit
