#include "forms/ClassPropertyRules.h"

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// True when `propName` is `ruleName` or one of its sub-properties
// ("SQL.Strings" for "SQL"); `rest` gets what follows the rule's name.
bool NameMatches(std::string_view ruleName, std::string_view propName, std::string_view& rest) {
  if (propName.size() < ruleName.size() || !SameText(propName.substr(0, ruleName.size()), ruleName))
    return false;
  rest = propName.substr(ruleName.size());
  return rest.empty() || rest.front() == '.';
}

}  // namespace

void TPropertyRuleTable::Set(const std::string& className, TClassPropertyRules rules) {
  FByClass[UpperCase(className)] = std::move(rules);
}

TPropertyRuleAction TPropertyRuleTable::Apply(std::string_view className, std::string_view propName,
                                              std::string& newName, std::string* ruleName) const {
  // Most runs load no rule file, and every converted property asks.
  if (FByClass.empty())
    return TPropertyRuleAction::None;
  auto found = FByClass.find(UpperCase(std::string(className)));
  if (found == FByClass.end())
    return TPropertyRuleAction::None;
  const TClassPropertyRules& rules = found->second;
  const std::string& origin = rules.Origin.empty() ? std::string(className) : rules.Origin;
  std::string_view rest;
  for (const std::string& drop : rules.Drops) {
    if (NameMatches(drop, propName, rest)) {
      if (ruleName != nullptr)
        *ruleName = origin + " drop " + drop;
      return TPropertyRuleAction::Drop;
    }
  }
  for (const auto& [oldName, renamed] : rules.Renames) {
    if (NameMatches(oldName, propName, rest)) {
      newName = renamed + std::string(rest);
      if (ruleName != nullptr)
        *ruleName = origin + " rename " + oldName + " -> " + renamed;
      return TPropertyRuleAction::Rename;
    }
  }
  return TPropertyRuleAction::None;
}

}  // namespace migwizard
