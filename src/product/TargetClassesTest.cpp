#include "product/TargetClasses.h"

#include <gtest/gtest.h>

#include "forms/ClassRegistry.h"
#include "forms/FormParser.h"

namespace migwizard {
namespace {

TEST(TargetClasses, EveryTargetClassCanBeRegisteredFromTheTable) {
  const std::vector<std::string> names = {"TVRXConnection", "TVRXTransaction", "TVRXQuery",
                                          "TVRXTable",      "TVRXStoredProc",  "TVRXUpdateSQL",
                                          "TVRXSQL",        "TVRXScript"};
  ASSERT_EQ(TargetClasses().size(), names.size());
  for (const auto& name : names) {
    EXPECT_TRUE(RegisterTargetClass(name)) << name;
    ASSERT_NE(GetClass(name), nullptr) << name;
  }
  EXPECT_FALSE(RegisterTargetClass("TQKBatchMove"));
  EXPECT_EQ(GetClass("TQKBatchMove"), nullptr);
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
  for (const auto& c : cases) {
    ASSERT_TRUE(RegisterTargetClass(c.Class));
    EXPECT_EQ(TFormParser::ClassHasProperty(*GetClass(c.Class), c.Property), c.Published)
        << c.Class << "." << c.Property;
  }
}

}  // namespace
}  // namespace migwizard
