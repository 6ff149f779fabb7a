#include "product/TargetClasses.h"

#include <gtest/gtest.h>

#include "forms/FormParser.h"

namespace migwizard {
namespace {

TEST(TargetClasses, EveryTargetClassCanBeAddedFromTheTable) {
  const std::vector<std::string> names = {"TVRXConnection", "TVRXTransaction", "TVRXQuery",
                                          "TVRXTable",      "TVRXStoredProc",  "TVRXUpdateSQL",
                                          "TVRXSQL",        "TVRXScript"};
  ASSERT_EQ(ShippedRules().Targets.size(), names.size());
  TClassRegistry registry;
  for (const auto& name : names) {
    EXPECT_TRUE(AddTargetClass(ShippedRules(), name, registry)) << name;
    ASSERT_NE(registry.Find(name), nullptr) << name;
  }
  EXPECT_FALSE(AddTargetClass(ShippedRules(), "TQKBatchMove", registry));
  EXPECT_EQ(registry.Find("TQKBatchMove"), nullptr);
}

TEST(TargetClasses, DatasetsInheritTheDatasetBase) {
  struct TCase {
    std::string Class;
    std::string Property;
    bool Published;
  };
  const std::vector<TCase> cases = {
      {"TVRXQuery", "SQL.Strings", true},
      {"TVRXQuery", "BeforeOpen", true},
      {"TVRXTable", "MasterSource", true},
      {"TVRXTable", "SQL.Strings", false},
      {"TVRXStoredProc", "StoredProcName", true},
      {"TVRXStoredProc", "OnUpdateRecord", true},
      {"TVRXConnection", "Params.Strings", true},
      {"TVRXUpdateSQL", "Params.Strings", false},
      {"TVRXQuery", "Left", false},
      {"TVRXScript", "delimiter", true},
  };
  TClassRegistry registry;
  for (const auto& c : cases) {
    ASSERT_TRUE(AddTargetClass(ShippedRules(), c.Class, registry));
    EXPECT_EQ(TFormParser::ClassHasProperty(*registry.Find(c.Class), c.Property), c.Published)
        << c.Class << "." << c.Property;
  }
}

}  // namespace
}  // namespace migwizard
