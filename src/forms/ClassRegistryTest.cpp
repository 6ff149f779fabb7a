#include "forms/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace migwizard {
namespace {

TEST(ClassRegistry, RegisteredClassesAreFoundByNameInAnyCase) {
  TClassRegistry registry;
  EXPECT_EQ(registry.Find("TRegistryTestClass"), nullptr);
  registry.Add(std::make_unique<TClassInfo>("TRegistryTestClass",
                                            std::vector<std::string>{"SQL", "Active"}));
  // A second registration of the name has no effect.
  registry.Add(
      std::make_unique<TClassInfo>("TREGISTRYTESTCLASS", std::vector<std::string>{"Other"}));
  const TClassInfo* cls = registry.Find("tregistrytestclass");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->ClassName(), "TRegistryTestClass");
  EXPECT_TRUE(cls->HasProperty("sql"));
  EXPECT_TRUE(cls->HasProperty("Active"));
  EXPECT_FALSE(cls->HasProperty("Other"));
  EXPECT_FALSE(cls->HasProperty("SQL.Strings"));
  registry.Remove("TRegistryTestClass");
  EXPECT_EQ(registry.Find("TRegistryTestClass"), nullptr);
  registry.Remove("TRegistryTestClass");
}

}  // namespace
}  // namespace migwizard
