#include "forms/ClassPropertyRules.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

TEST(ClassPropertyRules, RenamesAndDropsApplyToTheClassAndItsSubProperties) {
  SetClassPropertyRules("TMyQuery", {{{"SQLText", "SQL"}}, {"Tracking"}});
  struct TCase {
    const char* Class;
    const char* Property;
    TPropertyRuleAction Action;
    const char* NewName;
  };
  const TCase cases[] = {
      {"tmyquery", "SQLText.Strings", TPropertyRuleAction::Rename, "SQL.Strings"},
      {"TMyQuery", "sqltext", TPropertyRuleAction::Rename, "SQL"},
      {"TMyQuery", "SQLTextual", TPropertyRuleAction::None, ""},
      {"TMyQuery", "Tracking", TPropertyRuleAction::Drop, ""},
      {"TQuery", "Tracking", TPropertyRuleAction::None, ""},
  };
  for (const TCase& c : cases) {
    std::string newName;
    EXPECT_EQ(ApplyClassPropertyRules(c.Class, c.Property, newName), c.Action) << c.Property;
    EXPECT_EQ(newName, c.NewName) << c.Property;
  }
  ClearClassPropertyRules();
  std::string newName;
  EXPECT_EQ(ApplyClassPropertyRules("TMyQuery", "Tracking", newName), TPropertyRuleAction::None);
}

}  // namespace
}  // namespace migwizard
