#include "product/RuleFiles.h"

#include <gtest/gtest.h>

#include "engine/FollowUpCategories.h"
#include "product/RuleFileLimits.h"

namespace migwizard {
namespace {

std::vector<std::string> Texts(const std::vector<TRuleProblem>& problems) {
  std::vector<std::string> texts;
  for (const TRuleProblem& problem : problems)
    texts.push_back(problem.Text());
  return texts;
}

std::string Repeat(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += piece;
  return text;
}

// The shipped families of the rules: BDE, then IBX.
const TFamilyRules& BDE(const TRuleSet& rules) {
  return rules.Families.at(0);
}
const TFamilyRules& IBX(const TRuleSet& rules) {
  return rules.Families.at(1);
}

TEST(RuleFiles, ShippedRulesHoldBothFamiliesAndTheTargets) {
  const TRuleSet& rules = ShippedRules();
  ASSERT_EQ(rules.Families.size(), 2u);
  EXPECT_EQ(BDE(rules).Key, "bde");
  EXPECT_EQ(BDE(rules).Label, "BDE");
  EXPECT_EQ(IBX(rules).Label, "IBX");
  EXPECT_EQ(rules.FindFamily("IbX"), &IBX(rules));
  EXPECT_EQ(rules.FindFamily("ado"), nullptr);
  EXPECT_EQ(BDE(rules).Anchor, "DBTables");
  EXPECT_EQ(AddedUnits(IBX(rules)),
            (std::vector<std::string>{"DBAccess", "VRX", "VRXScript", "MemDS", "VRXError"}));
  ASSERT_FALSE(BDE(rules).Classes.empty());
  EXPECT_EQ(BDE(rules).Classes.front(), (TClassMove{"TDatabase", "TVRXConnection", {}, {}, {}}));
  EXPECT_EQ(IBX(rules).FallbackAnchors.size(), 8u);
  // Both switch on every scan a family can: the runs scan as they always did.
  const std::vector<std::string> every(std::begin(FamilyFollowUpCategories),
                                       std::end(FamilyFollowUpCategories));
  EXPECT_EQ(BDE(rules).FollowUps, every);
  EXPECT_EQ(IBX(rules).FollowUps, every);
  EXPECT_EQ(rules.Targets.size(), 8u);
}

// Files written for the [bde] and [ibx] sections read as the families of
// those keys, alike to the [family.KEY] tables that replaced them.
TEST(RuleFiles, OlderSectionsReadAsTheirFamilies) {
  const char* const older =
      "[bde]\nfallback-anchors = ['MyQueries']\n[[bde.class]]\nold = 'TMyQuery'\n"
      "new = 'TVRXQuery'\n[[ibx.class]]\nold = 'TMyIBQuery'\nnew = 'TVRXQuery'\n";
  const char* const current =
      "[family.bde]\nfallback-anchors = ['MyQueries']\n[[family.bde.class]]\nold = 'TMyQuery'\n"
      "new = 'TVRXQuery'\n[[family.IBX.class]]\nold = 'TMyIBQuery'\nnew = 'TVRXQuery'\n";
  TRuleSet fromOlder = ShippedRules();
  TRuleSet fromCurrent = ShippedRules();
  ASSERT_EQ(Texts(ReadRules(older, "user.toml", fromOlder)), std::vector<std::string>{});
  ASSERT_EQ(Texts(ReadRules(current, "user.toml", fromCurrent)), std::vector<std::string>{});
  EXPECT_EQ(fromOlder, fromCurrent);
  ASSERT_EQ(fromOlder.Families.size(), 2u);
  EXPECT_EQ(BDE(fromOlder).Classes.back().OldClass, "TMyQuery");
  EXPECT_EQ(BDE(fromOlder).FallbackAnchors, std::vector<std::string>{"MyQueries"});
  EXPECT_EQ(IBX(fromOlder).Classes.back().OldClass, "TMyIBQuery");
}

// A family a user's file declares comes after the shipped ones, in the
// order of the file; without a label it is named by its key in capitals.
TEST(RuleFiles, AUsersFileDeclaresNewFamiliesInItsOrder) {
  TRuleSet rules = ShippedRules();
  ASSERT_EQ(Texts(ReadRules(R"([family.zeta]
anchor = "ZData"
follow-ups = ["Database error handler"]

[[family.zeta.class]]
old = "TZQuery"
new = "TVRXQuery"

[family.alpha]
label = "Alpha DB"
anchor = "AlphaDB"
units = ["DBAccess"]
)",
                            "user.toml", rules)),
            std::vector<std::string>{});
  ASSERT_EQ(rules.Families.size(), 4u);
  EXPECT_EQ(rules.Families[2], (TFamilyRules{"zeta",
                                             "ZETA",
                                             "ZData",
                                             {},
                                             {},
                                             {{"TZQuery", "TVRXQuery", {}, {}, {}}},
                                             {"Database error handler"}}));
  EXPECT_EQ(rules.Families[3].Label, "Alpha DB");
  EXPECT_EQ(AddedUnits(rules.Families[3]), std::vector<std::string>{"DBAccess"});
}

TEST(RuleFiles, FormattedRulesReadBackToTheSameSet) {
  TRuleSet user = ShippedRules();
  ASSERT_TRUE(ReadRules("[[bde.class]]\nold = 'TMyQuery'\nnew = 'TVRXQuery'\nunits = ['MyDB']\n"
                        "rename = { SQLText = 'SQL' }\ndrop = ['Tracking']\n"
                        "[family.mydata]\nlabel = 'My \"Data\" \\\\'\nanchor = 'MyData'\n"
                        "follow-ups = ['Batch move']\n",
                        "user.toml", user)
                  .empty());
  for (const TRuleSet* rules : {&ShippedRules(), static_cast<const TRuleSet*>(&user)}) {
    TRuleSet read;
    EXPECT_EQ(Texts(ReadRules(FormatRules(*rules), "shown.toml", read)),
              std::vector<std::string>{});
    EXPECT_EQ(read, *rules);
  }
}

TEST(RuleFiles, UserRulesOverrideMovesAndAddUnitsAndProperties) {
  TRuleSet rules = ShippedRules();
  const auto problems = ReadRules(R"(# in-house classes
[bde]
units = ["VRX", "MyUnits"]

[[bde.class]]
old = "ttable"          # overrides the shipped move, in its place
new = "TMyVRXTable"
units = ["MyTables"]

[[bde.class]]
old = "TMyQuery"
new = "TVRXQuery"

[[target]]
name = "TVRXQuery"
properties = ["Name", "Tracking"]

[[target]]
name = "TMyVRXTable"
properties = ["Name", "TableName"]
)",
                                  "user.toml", rules);
  ASSERT_EQ(Texts(problems), std::vector<std::string>{});
  const auto& classes = BDE(rules).Classes;
  EXPECT_EQ(classes.size(), BDE(ShippedRules()).Classes.size() + 1);
  EXPECT_EQ(classes[3], (TClassMove{"ttable", "TMyVRXTable", {"MyTables"}, {}, {}}));
  EXPECT_EQ(classes.back().OldClass, "TMyQuery");
  EXPECT_EQ(AddedUnits(BDE(rules)), (std::vector<std::string>{"DBAccess", "VRX", "MemDS",
                                                              "VRXError", "MyUnits", "MyTables"}));
  const TTargetClass& query = rules.Targets[2];
  ASSERT_EQ(query.Name, "TVRXQuery");
  EXPECT_EQ(query.Properties.back(), "Tracking");
  EXPECT_EQ(query.Properties.size(), ShippedRules().Targets[2].Properties.size() + 1);
  EXPECT_EQ(rules.Targets.back().Name, "TMyVRXTable");
}

TEST(RuleFiles, EveryProblemIsReportedWithItsPosition) {
  struct TCase {
    const char* Text;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {"[bde]\nunits = [\"A\"\n",
       {"f.toml:2:14: Error while parsing array: encountered end-of-file"}},
      {"colour = 1\n[bde]\nanchr = 'X'\n",
       {"f.toml:1:1: unknown key \"colour\"", "f.toml:3:1: unknown key \"bde.anchr\""}},
      {"[[ibx.class]]\nold = 'TIBQuery'\nnew = 'TVRXQuery'\ncolor = 1\n",
       {"f.toml:4:1: unknown key \"ibx.class.color\""}},
      {"[[bde.class]]\nold = 'TMy'\nnew = 'TA'\n[[bde.class]]\nold = 'tmy'\nnew = 'TB'\n",
       {"f.toml:5:7: class \"tmy\" is mapped twice (first on line 1)"}},
      {"[[bde.class]]\nold = 'T My'\nnew = 'TVRX-Query'\n",
       {"f.toml:2:7: class name \"T My\" is not an identifier",
        "f.toml:3:7: class name \"TVRX-Query\" is not an identifier"}},
      {"[bde]\nunits = ['My Unit', 'Vendor.DB', '.x']\n",
       {"f.toml:2:10: unit name \"My Unit\" is not a unit name (identifiers joined by dots)",
        "f.toml:2:34: unit name \".x\" is not a unit name (identifiers joined by dots)"}},
      {"[[bde.class]]\nold = 'TMy'\nnew = 'TA'\nrename = { 'a b' = 'c', d = 1 }\n"
       "drop = 'Tracking'\n",
       {"f.toml:4:12: property name \"a b\" is not a property name (identifiers joined by dots)",
        "f.toml:4:29: \"rename\" must be a string",
        "f.toml:5:8: \"drop\" must be a list of strings"}},
      {"[[bde.class]]\nold = 'TMy'\n[[target]]\nproperties = []\n",
       {"f.toml:1:1: class entry has no \"new\"", "f.toml:3:1: target entry has no \"name\""}},
      {"bde = 1\ntarget = 'x'\n",
       {"f.toml:1:7: \"bde\" must be a table",
        "f.toml:2:10: \"target\" must be a list of tables ([[target]])"}},
      {"[family.ado]\nlabel = ''\nanchr = 'ADODB'\n[[family.ado.class]]\nold = 'TADOQuery'\n"
       "nwe = 'TVRXQuery'\n",
       {"f.toml:2:9: \"label\" must be a non-empty string of one line",
        "f.toml:3:1: unknown key \"family.ado.anchr\"", "f.toml:4:1: class entry has no \"new\"",
        "f.toml:6:1: unknown key \"family.ado.class.nwe\""}},
      {"family = 1\n", {"f.toml:1:10: \"family\" must be a table ([family.NAME])"}},
      {"[family.'my data']\n[family.x]\nfollow-ups = ['BDE session', 'Sessions', 2]\n",
       {"f.toml:1:9: family name \"my data\" is not an identifier",
        "f.toml:3:30: unknown follow-up category \"Sessions\" (the categories: \"BDE session\", "
        "\"BDE class in code\", \"BDE API call\", \"Table type\", \"Batch move\", "
        "\"Database error handler\", \"InterBase unit left in uses\")",
        "f.toml:3:42: \"follow-ups\" must be a string"}},
  };
  for (const TCase& c : cases) {
    TRuleSet rules = ShippedRules();
    EXPECT_EQ(Texts(ReadRules(c.Text, "f.toml", rules)), c.Expected) << c.Text;
    EXPECT_EQ(rules, ShippedRules()) << "a bad file changes nothing: " << c.Text;
  }
}

// Files that would nest the parser's tables thousands of levels deep are
// stopped, with the place and the limit, before they are parsed.
TEST(RuleFiles, DeepNestingAndLongKeysAreProblemsNotCrashes) {
  struct TCase {
    std::string Text;
    std::string Expected;
  };
  const TCase cases[] = {
      {"[bde]\n" + Repeat("a.", 31000) + "a = 1\n", "f.toml:2:1: key has more than 32 parts"},
      {"# deep\n[" + Repeat("a . ", 50000) + "a]\n",
       "f.toml:2:2: table header has more than 32 parts"},
      {"\xEF\xBB\xBF[[" + Repeat("'a'.", 50000) + "a]]\n",
       "f.toml:1:3: table header has more than 32 parts"},
      {"a = " + Repeat("[", 100000) + "\n", "f.toml:1:68: list is nested deeper than 64 levels"},
      {"a = [1, [2, {}], " + Repeat("{b = ", 50000) + "\n",
       "f.toml:1:173: inline table is nested deeper than 64 levels"},
      {"a = " + Repeat("{b = ", 50000) + "\n", "f.toml:1:161: key is nested deeper than 64 levels"},
      {"[" + Repeat("a.", 31) + "a]\n" + Repeat("b.", 29) + "b = [[[1]]]\n",
       "f.toml:2:65: list is nested deeper than 64 levels"},
      {"[bde]\n'" + std::string(2000, 'x') + "' = 1\n",
       "f.toml:2:1: key is longer than 1024 bytes"},
      // Characters the parser would look up in its undefined whitespace table.
      {"[[bde.\xD1\x97v]]\n", "f.toml:1:3: table header is not ASCII"},
      {"a = 1\xC2\xA7\n", "f.toml:1:6: value has a character that is not ASCII outside its quotes"},
      {"s = \"\"\"\\\n \xC2\xA7\"\"\"\n",
       "f.toml:1:8: string has a character that is not ASCII after a backslash"},
  };
  for (const TCase& c : cases) {
    TRuleSet rules = ShippedRules();
    EXPECT_EQ(Texts(ReadRules(c.Text, "f.toml", rules)), std::vector<std::string>{c.Expected})
        << c.Text.substr(0, 80);
    EXPECT_EQ(rules, ShippedRules());
  }
}

// Nesting up to the limits is parsed; brackets and dots in strings and
// comments nest nothing.
TEST(RuleFiles, NestingWithinTheLimitsIsParsed) {
  const std::string text =
      "l = " + Repeat("[", 63) + Repeat("]", 63) + "\n" + "[" + Repeat("a.", 31) + "a]  # " +
      Repeat("[", 100) + "\n" + Repeat("b.", 31) + "b = 1\n" + "c = [\"" + Repeat("[a.", 100) +
      "\", '''\n" + Repeat("{", 100) + "\n'''] # " + Repeat("{", 100) + "\n" +
      R"(d = {e = {f = [1, {g = "\"]]]"}]}})" + "\n'" + std::string(1000, 'k') + "' = 1\n" +
      "x = 'Gr\xC3\xB6\xC3\x9F"
      "e' # \xC2\xBD\n";
  EXPECT_EQ(CheckRuleFileLimits(text, "f.toml"), std::nullopt);
  TRuleSet rules;
  EXPECT_EQ(
      Texts(ReadRules(text, "f.toml", rules)),
      (std::vector<std::string>{"f.toml:1:1: unknown key \"l\"", "f.toml:2:2: unknown key \"a\""}));
}

TEST(RuleFiles, AnUnreadableFileIsAProblemOfTheWholeFile) {
  TRuleSet rules;
  EXPECT_EQ(Texts(ReadRuleFile("/nonexistent/rules.toml", rules)),
            std::vector<std::string>{
                "/nonexistent/rules.toml: cannot read the rule file: No such file or directory"});
}

}  // namespace
}  // namespace migwizard
