// Per-class property rules that come from rule files: for the objects of an
// old class, properties renamed (value unchanged) and properties dropped.
// The form parser consults them before its own rules, so a rule file can
// teach the conversion a third-party or in-house class. A set of rules fills
// a table before a run; while a run converts, it is only read. Class and
// property names ignore letter case.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace migwizard {

struct TClassPropertyRules {
  // Old property name to new; a rename of "SQL" also renames "SQL.Strings".
  std::vector<std::pair<std::string, std::string>> Renames;
  std::vector<std::string> Drops;
  // What the rules' names begin with: where they were read and the class
  // ("in-house.toml:9: TMyQuery"); the class alone when empty.
  std::string Origin = {};
};

enum class TPropertyRuleAction { None, Rename, Drop };

class TPropertyRuleTable {
 public:
  // Sets the rules of a class, replacing any it had.
  void Set(const std::string& className, TClassPropertyRules rules);

  // What the rules of `className` do with a property; on Rename, `newName`
  // holds the property's new name (with the old name's sub-property path).
  // When a rule applies and `ruleName` is given, it gets the rule's name
  // ("in-house.toml:9: TMyQuery rename SQLText -> SQL", "... drop Tracking").
  TPropertyRuleAction Apply(std::string_view className, std::string_view propName,
                            std::string& newName, std::string* ruleName = nullptr) const;

 private:
  std::map<std::string, TClassPropertyRules> FByClass;  // upper-case class names
};

}  // namespace migwizard
