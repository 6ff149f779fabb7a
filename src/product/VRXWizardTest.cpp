#include "product/VRXWizard.h"

#include <gtest/gtest.h>

#include "forms/ClassRegistry.h"
#include "forms/VRXFormParser.h"

namespace migwizard {
namespace {

struct TStartedProduct : ::testing::Test {
  void SetUp() override { VRXStartup(); }
  void TearDown() override { VRXShutdown(); }
};

TEST_F(TStartedProduct, TypeMapsAnswerLookupsIgnoringCase) {
  struct Case {
    TComponentReplacer& Replacer;
    const char* OldType;
    const char* NewType;  // null: not found
  };
  const Case cases[] = {
      {BDEReplacer(), "tquery", "TVRXQuery"},
      {BDEReplacer(), "TwwQuery", "TVRXQuery"},
      {BDEReplacer(), "TBatchMove", "TQKBatchMove"},
      {BDEReplacer(), "EDBEngineError", "EVRXError"},
      {IBXReplacer(), "TIBDataSet", "TVRXQuery"},
      {IBXReplacer(), "TDatabase", nullptr},
      {IBXReplacer(), "EDBEngineError", "EVRXError"},
      {BDEReplacer(), "TIBQuery", nullptr},
  };
  for (const Case& c : cases) {
    std::string newType;
    const bool found = c.Replacer.FindType(c.OldType, newType);
    EXPECT_EQ(found, c.NewType != nullptr) << c.OldType;
    if (c.NewType) {
      EXPECT_EQ(newType, c.NewType) << c.OldType;
    }
  }
}

TEST_F(TStartedProduct, AddTypePairKeepsTheFirstMapping) {
  BDEReplacer().AddTypePair("TQUERY", "TSomethingElse");
  std::string newType;
  ASSERT_TRUE(BDEReplacer().FindType("TQuery", newType));
  EXPECT_EQ(newType, "TVRXQuery");
}

TEST_F(TStartedProduct, RegistersTheTargetClassesButNotTheUnregisteredOnes) {
  for (const char* name : {"TVRXConnection", "TVRXTransaction", "TVRXQuery", "TVRXTable",
                           "TVRXStoredProc", "TVRXUpdateSQL", "TVRXSQL", "TVRXScript"}) {
    EXPECT_NE(GetClass(name), nullptr) << name;
  }
  EXPECT_EQ(GetClass("TQKBatchMove"), nullptr);
  EXPECT_EQ(GetClass("EVRXError"), nullptr);
}

TEST_F(TStartedProduct, SharesOneOptionsObjectWhoseCaptionTitlesTheLog) {
  EXPECT_EQ(&BDEReplacer().Options(), &VRXOptions());
  EXPECT_EQ(&IBXReplacer().Options(), &VRXOptions());
  EXPECT_EQ(VRXOptions().Caption(), "BDE/IBX Migration Wizard");
  EXPECT_EQ(BDEReplacer().Log().Title(), "BDE/IBX Migration Wizard log");
  EXPECT_EQ(BDEReplacer().Log().HeaderText(), "Created at:");
}

TEST_F(TStartedProduct, LookupAliasAnswersFromTheAliasListAndAssertsItsProperty) {
  std::string value = "x";
  BDEReplacer().LookupAlias("DatabaseName", "MyAlias", value);
  EXPECT_EQ(value, "");
  EXPECT_THROW(BDEReplacer().LookupAlias("AliasName", "MyAlias", value), EAssertionFailed);
}

TEST(VRXReplacer, GivesTheTransactionLineOnlyToTheFirstDeclaredTDatabase) {
  TReplaceOptions options("BDE/IBX");
  TVRXComponentReplacer replacer(&TVRXFormParser::Create, AnchorUnit, BDEAddUnits, options);
  struct Case {
    const char* OldType;
    const char* NewType;
    bool Declared;
    const char* Text;
  };
  const Case cases[] = {
      {"TDatabase", "TVRXConnection", false, "TVRXConnection"},
      {"TIBDatabase", "TVRXConnection", true, "TVRXConnection"},
      {"TDatabase", "TVRXConnection", true, "TVRXConnection;\r\n    Transaction: TVRXTransaction"},
      {"TDatabase", "TVRXConnection", true, "TVRXConnection"},  // a second declaration
      {"TQuery", "TVRXQuery", true, "TVRXQuery"},
  };
  TTypeUse use;
  for (const Case& c : cases) {
    use.IsDeclaredType = c.Declared;
    std::string text;
    replacer.GetTypeReplacement(c.OldType, c.NewType, use, text);
    EXPECT_EQ(text, c.Text) << c.OldType;
  }
}

}  // namespace
}  // namespace migwizard
