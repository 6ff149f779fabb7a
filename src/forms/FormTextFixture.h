// Test helpers for the form parser tests: small form texts and a compact
// view of what a parse collected.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "forms/FormParser.h"

namespace migwizard::testing {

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

}  // namespace migwizard::testing
