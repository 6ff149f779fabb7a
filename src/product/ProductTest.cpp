#include "product/Product.h"

#include <gtest/gtest.h>

#include "engine/Replace.h"
#include "forms/VRXFormParser.h"
#include "product/RuleFiles.h"
#include "product/VRXComponentReplacer.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

// The unit text a replacer makes of `input`; its follow-ups in `followUps`.
std::string Converted(const TComponentReplacer& replacer, const std::string& input,
                      std::vector<TFollowUp>* followUps = nullptr) {
  testkit::TTempDir dir;
  TReplaceRun run(DefaultFileSystem());
  testkit::ProcessUnitText(replacer, run, input, dir / "A.pas", TEncoding::Default(),
                           dir / "out.pas");
  if (followUps != nullptr)
    *followUps = run.FollowUps.Items();
  return testkit::ReadFileBytes(dir / "out.pas");
}

struct TStartedProduct : ::testing::Test {
  TProduct Product;
  // The replacers of the shipped families alone.
  TComponentReplacer& BDEFamilyReplacer() { return Product.FamilyReplacer({0}); }
  TComponentReplacer& IBXFamilyReplacer() { return Product.FamilyReplacer({1}); }
};

TEST_F(TStartedProduct, TypeMapsAnswerLookupsIgnoringCase) {
  struct TCase {
    TComponentReplacer& Replacer;
    const char* OldType;
    const char* NewType;  // null: not found
  };
  const TCase cases[] = {
      {BDEFamilyReplacer(), "tquery", "TVRXQuery"},
      {BDEFamilyReplacer(), "TwwQuery", "TVRXQuery"},
      {BDEFamilyReplacer(), "TBatchMove", "TQKBatchMove"},
      {BDEFamilyReplacer(), "EDBEngineError", "EVRXError"},
      {IBXFamilyReplacer(), "TIBDataSet", "TVRXQuery"},
      {IBXFamilyReplacer(), "TDatabase", nullptr},
      {IBXFamilyReplacer(), "EDBEngineError", "EVRXError"},
      {BDEFamilyReplacer(), "TIBQuery", nullptr},
      // Names of an old type's length and last letter, and others.
      {BDEFamilyReplacer(), "TBATCHMOVe", "TQKBatchMove"},
      {BDEFamilyReplacer(), "TQuerY", "TVRXQuery"},
      {BDEFamilyReplacer(), "TQuaey", nullptr},
      {BDEFamilyReplacer(), "TLabel", nullptr},
      {BDEFamilyReplacer(), "TQuery1", nullptr},
      {BDEFamilyReplacer(), "", nullptr},
  };
  for (const TCase& c : cases) {
    std::string newType;
    const bool found = c.Replacer.FindType(c.OldType, newType);
    EXPECT_EQ(found, c.NewType != nullptr) << c.OldType;
    if (c.NewType) {
      EXPECT_EQ(newType, c.NewType) << c.OldType;
    }
  }
}

TEST_F(TStartedProduct, AddTypePairKeepsTheFirstMapping) {
  BDEFamilyReplacer().AddTypePair("TQUERY", "TSomethingElse");
  std::string newType;
  ASSERT_TRUE(BDEFamilyReplacer().FindType("TQuery", newType));
  EXPECT_EQ(newType, "TVRXQuery");
}

TEST_F(TStartedProduct, RegistersTheTargetClassesButNotTheUnregisteredOnes) {
  const TClassRegistry& targets = BDEFamilyReplacer().ClassRules().Targets;
  EXPECT_EQ(&IBXFamilyReplacer().ClassRules().Targets, &targets);
  for (const char* name : {"TVRXConnection", "TVRXTransaction", "TVRXQuery", "TVRXTable",
                           "TVRXStoredProc", "TVRXUpdateSQL", "TVRXSQL", "TVRXScript"}) {
    EXPECT_NE(targets.Find(name), nullptr) << name;
  }
  EXPECT_EQ(targets.Find("TQKBatchMove"), nullptr);
  EXPECT_EQ(targets.Find("EVRXError"), nullptr);
}

// The product's name for its families titles the wizard and the log.
TEST_F(TStartedProduct, ItsSourceNameTitlesTheLogOfARun) {
  testkit::TTempDir dir;
  const std::string app = dir / "app";
  testkit::WriteFileBytes(dir / "app/A.pas",
                          "unit A;\r\nuses DBTables;\r\nvar Q: TQuery;\r\nend.\r\n");
  TReplaceRequest request{TReplaceOptions(ProductSourceName()), {}, {}};
  EXPECT_EQ(request.Options.Caption(), "BDE/IBX Migration Wizard");
  request.Options.Dest = TReplaceDest::rdFolder;
  request.Options.Directory = app;
  request.Options.MakeBackup = false;
  const TRunResult result = Replace(BDEFamilyReplacer(), request);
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
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(Converted(IBXFamilyReplacer(), input), expected);
  EXPECT_EQ(Converted(BDEFamilyReplacer(), "uses IBQuery;\r\nvar Q: TQuery;"),
            "uses IBQuery;\r\nvar Q: TVRXQuery;");
}

// A run of several families applies the family declared last first: its
// moves win, its anchor leads with the other anchors as fallbacks, and its
// units come first. One replacer serves each choice until the rules change.
TEST_F(TStartedProduct, SeveralFamiliesConvertWithTheFamilyDeclaredLastFirst) {
  TComponentReplacer& both = Product.FamilyReplacer({0, 1});
  EXPECT_EQ(&Product.FamilyReplacer({0, 1}), &both);
  EXPECT_EQ(both.TypeRule("EDBEngineError"), "ibx.toml: EDBEngineError -> EVRXError");
  EXPECT_EQ(Converted(both, "uses Forms, IBQuery;\r\nvar Q: TQuery;"),
            "uses Forms, IBQuery, DBAccess, VRX, VRXScript, MemDS, VRXError;\r\nvar Q: TVRXQuery;");
  EXPECT_THROW(Product.FamilyReplacer({1, 0}), EAssertionFailed);
  EXPECT_THROW(Product.FamilyReplacer({}), EAssertionFailed);

  testkit::TTempDir dir;
  testkit::WriteFileBytes(dir / "my.toml",
                          "[family.mydata]\nanchor = 'MyData'\nunits = ['MyVRX']\n"
                          "[[family.mydata.class]]\nold = 'TQuery'\nnew = 'TMyVRXQuery'\n");
  ASSERT_TRUE(Product.UseRuleFiles({dir / "my.toml"}).empty());
  EXPECT_EQ(
      Converted(Product.FamilyReplacer({0, 2}), "uses DBTables;\r\nvar Q: TQuery; T: TTable;"),
      "uses DBTables, MyVRX, DBAccess, VRX, MemDS, VRXError;\r\n"
      "var Q: TMyVRXQuery; T: TVRXTable;");
  ASSERT_TRUE(Product.UseRuleFiles({}).empty());
}

// A family's follow-ups switch the scans for what one family leaves in code:
// the shipped families make them all, a family of the user's own none it
// does not name.
TEST_F(TStartedProduct, ARunScansForTheFollowUpsOfItsFamilies) {
  testkit::TTempDir dir;
  testkit::WriteFileBytes(dir / "my.toml",
                          "[family.mydata]\nanchor = 'MyData'\nfollow-ups = ['Batch move']\n"
                          "[[family.mydata.class]]\nold = 'TMyQuery'\nnew = 'TVRXQuery'\n");
  ASSERT_TRUE(Product.UseRuleFiles({dir / "my.toml"}).empty());
  const std::string unit = "uses MyData;\r\nvar Q: TMyQuery; S: TSession; B: TBatchMove;";
  const std::pair<TFamilyChoice, std::vector<std::string>> cases[] = {
      {{0}, {"BDE session", "Batch move"}},
      {{2}, {"Batch move"}},
  };
  for (const auto& [choice, expected] : cases) {
    std::vector<TFollowUp> followUps;
    Converted(Product.FamilyReplacer(choice), unit, &followUps);
    std::vector<std::string> categories;
    for (const TFollowUp& item : followUps)
      categories.push_back(item.Category);
    EXPECT_EQ(categories, expected) << choice.front();
  }
  ASSERT_TRUE(Product.UseRuleFiles({}).empty());
}

TEST(VRXReplacer, GivesTheTransactionLineOnlyToTheFirstDeclaredTDatabase) {
  const TFamilyRules& bde = ShippedRules().Families.front();
  TVRXComponentReplacer replacer(&TVRXFormParser::Create, bde.Anchor, AddUnitsText(bde.Units));
  struct TCase {
    const char* OldType;
    const char* NewType;
    bool Declared;
    const char* Text;
  };
  const TCase cases[] = {
      {"TDatabase", "TVRXConnection", false, "TVRXConnection"},
      {"TIBDatabase", "TVRXConnection", true, "TVRXConnection"},
      {"TDatabase", "TVRXConnection", true, "TVRXConnection;\r\n    Transaction: TVRXTransaction"},
      {"TDatabase", "TVRXConnection", true, "TVRXConnection"},  // a second declaration
      {"TQuery", "TVRXQuery", true, "TVRXQuery"},
  };
  TTypeUse use;
  for (const TCase& c : cases) {
    use.IsDeclaredType = c.Declared;
    std::string text;
    replacer.GetTypeReplacement(c.OldType, c.NewType, use, text);
    EXPECT_EQ(text, c.Text) << c.OldType;
  }
}

}  // namespace
}  // namespace migwizard
