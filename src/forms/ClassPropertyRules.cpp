#include "forms/ClassPropertyRules.h"

#include <atomic>
#include <map>
#include <mutex>

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

struct TRulesTable {
  std::mutex Lock;
  std::map<std::string, TClassPropertyRules> ByClass;  // upper-case class names
  // Whether ByClass has entries, readable without the lock: most runs load
  // no rule file, and every converted property asks.
  std::atomic<bool> Any{false};
};

TRulesTable& Table() {
  static TRulesTable table;
  return table;
}

// True when `propName` is `ruleName` or one of its sub-properties
// ("SQL.Strings" for "SQL"); `rest` gets what follows the rule's name.
bool NameMatches(std::string_view ruleName, std::string_view propName, std::string_view& rest) {
  if (propName.size() < ruleName.size() || !SameText(propName.substr(0, ruleName.size()), ruleName))
    return false;
  rest = propName.substr(ruleName.size());
  return rest.empty() || rest.front() == '.';
}

}  // namespace

void SetClassPropertyRules(const std::string& className, TClassPropertyRules rules) {
  TRulesTable& table = Table();
  std::lock_guard<std::mutex> guard(table.Lock);
  table.ByClass[UpperCase(className)] = std::move(rules);
  table.Any.store(true, std::memory_order_release);
}

void ClearClassPropertyRules() {
  TRulesTable& table = Table();
  std::lock_guard<std::mutex> guard(table.Lock);
  table.ByClass.clear();
  table.Any.store(false, std::memory_order_release);
}

TPropertyRuleAction ApplyClassPropertyRules(std::string_view className, std::string_view propName,
                                            std::string& newName, std::string* ruleName) {
  TRulesTable& table = Table();
  if (!table.Any.load(std::memory_order_acquire))
    return TPropertyRuleAction::None;
  std::lock_guard<std::mutex> guard(table.Lock);
  if (table.ByClass.empty())
    return TPropertyRuleAction::None;
  auto found = table.ByClass.find(UpperCase(std::string(className)));
  if (found == table.ByClass.end())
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
