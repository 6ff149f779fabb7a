#include "forms/ClassPropertyRules.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

TEST(ClassPropertyRules, RenamesAndDropsApplyToTheClassAndItsSubProperties) {
  TPropertyRuleTable table;
  table.Set("TMyQuery", {{{"SQLText", "SQL"}}, {"Tracking"}});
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
    EXPECT_EQ(table.Apply(c.Class, c.Property, newName), c.Action) << c.Property;
    EXPECT_EQ(newName, c.NewName) << c.Property;
  }
}

}  // namespace
}  // namespace migwizard
