#include "product/VRXWizard.h"

#include <gtest/gtest.h>

#include "engine/Replace.h"
#include "forms/ClassRegistry.h"
#include "forms/VRXFormParser.h"
#include "product/RuleFiles.h"
#include "product/VRXComponentReplacer.h"
#include "testing/FileTree.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"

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
      // Names of an old type's length and last letter, and others.
      {BDEReplacer(), "TBATCHMOVe", "TQKBatchMove"},
      {BDEReplacer(), "TQuerY", "TVRXQuery"},
      {BDEReplacer(), "TQuaey", nullptr},
      {BDEReplacer(), "TLabel", nullptr},
      {BDEReplacer(), "TQuery1", nullptr},
      {BDEReplacer(), "", nullptr},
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

// The product's name for its families titles the wizard and the log.
TEST_F(TStartedProduct, ItsSourceNameTitlesTheLogOfARun) {
  testkit::TTempDir dir;
  testkit::WriteFileBytes(dir / "A.pas", "unit A;\r\nuses DBTables;\r\nvar Q: TQuery;\r\nend.\r\n");
  TReplaceRequest request{TReplaceOptions(ProductSourceName), {}, {}};
  EXPECT_EQ(request.Options.Caption(), "BDE/IBX Migration Wizard");
  request.Options.Dest = TReplaceDest::rdFolder;
  request.Options.Directory = dir.Path();
  request.Options.MakeBackup = false;
  const TRunResult result = Replace(BDEReplacer(), request);
  ASSERT_TRUE(result.Succeeded);
  const std::string log = testkit::ReadFileBytes(result.LogPath);
  EXPECT_EQ(log.rfind("BDE/IBX Migration Wizard log\r\n", 0), 0u) << log;
  EXPECT_NE(log.find("Created at:"), std::string::npos);
}

// An IBX unit that does not use DBTables gets the new units after the first
// unit that declares the IBX classes, once; a BDE unit's anchor stays DBTables.
TEST_F(TStartedProduct, IBXUnitsWithoutDBTablesGetTheNewUnits) {
  const std::string added = ", DBAccess, VRX, VRXScript, MemDS, VRXError";
  const std::pair<std::string, std::string> cases[] = {
      {"uses Forms, IBDatabase, IBQuery;\r\nvar Q: TIBQuery;",
       "uses Forms, IBDatabase" + added + ", IBQuery;\r\nvar Q: TVRXQuery;"},
      {"uses Forms, IBX.IBCustomDataSet;\r\nimplementation\r\nuses IBX.IBQuery;",
       "uses Forms, IBX.IBCustomDataSet" + added + ";\r\nimplementation\r\nuses IBX.IBQuery;"},
      {"uses DBTables, IBQuery;", "uses DBTables" + added + ", IBQuery;"},
  };
  testkit::TTempDir dir;
  TReplaceRun run(DefaultFileSystem());
  for (const auto& [input, expected] : cases) {
    testkit::ProcessUnitText(IBXReplacer(), run, input, dir / "A.pas", TEncoding::Default(),
                             dir / "out.pas");
    EXPECT_EQ(testkit::ReadFileBytes(dir / "out.pas"), expected);
  }
  testkit::ProcessUnitText(BDEReplacer(), run, "uses IBQuery;\r\nvar Q: TQuery;", dir / "A.pas",
                           TEncoding::Default(), dir / "out.pas");
  EXPECT_EQ(testkit::ReadFileBytes(dir / "out.pas"), "uses IBQuery;\r\nvar Q: TVRXQuery;");
}

TEST(VRXReplacer, GivesTheTransactionLineOnlyToTheFirstDeclaredTDatabase) {
  TVRXComponentReplacer replacer(&TVRXFormParser::Create, ShippedRules().BDE.Anchor,
                                 AddUnitsText(ShippedRules().BDE.Units));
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
