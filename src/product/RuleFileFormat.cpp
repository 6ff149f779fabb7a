// The rule-file text of a rule set, as `migwizard rules show` prints it.
#include <sstream>

#include "product/RuleFiles.h"

namespace migwizard {

namespace {

using TNames = std::vector<std::string>;

// A TOML basic string; names hold no quote or backslash, a label may.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string List(const TNames& names) {
  std::string text = "[";
  for (const std::string& name : names)
    text += (text.size() > 1 ? ", " : "") + Quoted(name);
  return text + "]";
}

void FormatClass(std::ostringstream& out, const std::string& section, const TClassMove& move) {
  out << "\n[[" << section << ".class]]\nold = " << Quoted(move.OldClass)
      << "\nnew = " << Quoted(move.NewClass) << "\n";
  if (!move.Units.empty())
    out << "units = " << List(move.Units) << "\n";
  if (!move.Renames.empty()) {
    out << "rename = { ";
    for (std::size_t i = 0; i < move.Renames.size(); ++i)
      out << (i > 0 ? ", " : "") << Quoted(move.Renames[i].first) << " = "
          << Quoted(move.Renames[i].second);
    out << " }\n";
  }
  if (!move.Drops.empty())
    out << "drop = " << List(move.Drops) << "\n";
}

void FormatFamily(std::ostringstream& out, const TFamilyRules& family) {
  const std::string section = "family." + family.Key;
  out << "\n[" << section << "]\nlabel = " << Quoted(family.Label) << "\n";
  if (!family.Anchor.empty())
    out << "anchor = " << Quoted(family.Anchor) << "\n";
  out << "units = " << List(family.Units) << "\n";
  if (!family.FallbackAnchors.empty())
    out << "fallback-anchors = " << List(family.FallbackAnchors) << "\n";
  if (!family.FollowUps.empty())
    out << "follow-ups = " << List(family.FollowUps) << "\n";
  for (const TClassMove& move : family.Classes)
    FormatClass(out, section, move);
}

}  // namespace

std::string FormatRules(const TRuleSet& rules) {
  std::ostringstream out;
  out << "# The effective conversion rules.\n";
  for (const TFamilyRules& family : rules.Families)
    FormatFamily(out, family);
  for (const TTargetClass& target : rules.Targets)
    out << "\n[[target]]\nname = " << Quoted(target.Name)
        << "\nproperties = " << List(target.Properties) << "\n";
  return out.str();
}

}  // namespace migwizard
