#include "forms/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace migwizard {
namespace {

TEST(ClassRegistry, RegisteredClassesAreFoundByNameInAnyCase) {
  EXPECT_EQ(GetClass("TRegistryTestClass"), nullptr);
  RegisterClass(std::make_unique<TClassInfo>("TRegistryTestClass",
                                             std::vector<std::string>{"SQL", "Active"}));
  // A second registration of the name has no effect.
  RegisterClass(
      std::make_unique<TClassInfo>("TREGISTRYTESTCLASS", std::vector<std::string>{"Other"}));
  const TClassInfo* cls = GetClass("tregistrytestclass");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->ClassName(), "TRegistryTestClass");
  EXPECT_TRUE(cls->HasProperty("sql"));
  EXPECT_TRUE(cls->HasProperty("Active"));
  EXPECT_FALSE(cls->HasProperty("Other"));
  EXPECT_FALSE(cls->HasProperty("SQL.Strings"));
  UnRegisterClass("TRegistryTestClass");
  EXPECT_EQ(GetClass("TRegistryTestClass"), nullptr);
  UnRegisterClass("TRegistryTestClass");
}

}  // namespace
}  // namespace migwizard
