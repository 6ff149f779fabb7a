#include "engine/FollowUps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "forms/VRXFormParser.h"
#include "testing/FormTextFixture.h"

namespace migwizard {
namespace {

using ::testing::ElementsAre;

// A converted unit with one spot of each kind; the comments, the strings and
// the uses clause's own names must not count.
const char* const FixtureUnit =
    "unit Main;\n"                                                                // 1
    "interface\n"                                                                 // 2
    "uses SysUtils, ZDataset, IBX.IBDatabase, IBQuery in 'IBQuery.pas';\n"        // 3
    "var\n"                                                                       // 4
    "  S: TSession; { Session.Open in a comment }\n"                              // 5
    "  Mover: TBatchMove;\n"                                                      // 6
    "implementation\n"                                                            // 7
    "procedure Go;\n"                                                             // 8
    "begin\n"                                                                     // 9
    "  Session.AddPassword('x'); DbiSaveChanges(H);\n"                            // 10
    "  ArchiveDb.DatabaseName := 'ARCHIVE';\n"                                    // 11
    "  Table1.TableType := ttParadox;\n"                                          // 12
    "  Table2.TableType = ttDBase;\n"                                             // 13
    "  if Table3.DatabaseName = '' then Caption := 'DbiInit';\n"                  // 14
    "  try Go; except on E: EDBEngineError do Exit; end;\n"                       // 15
    "  Table1.SessionName := 'S1'; Db.AliasName := 'A'; Db.DriverName := 'D';\n"  // 16
    "end;\n"
    "end.\n";

TEST(FollowUpsTest, UnitWithEachCategory) {
  std::vector<std::string> found;
  for (const TFollowUp& item : ScanUnitFollowUps(FixtureUnit, "Main.pas"))
    found.push_back(std::to_string(item.Line) + " " + item.Category);
  EXPECT_THAT(found,
              ElementsAre("5 BDE session", "6 Batch move", "10 BDE session", "10 BDE API call",
                          "11 Connection property set in code", "12 Table type", "13 Table type",
                          "15 Database error handler", "16 Connection property set in code",
                          "3 InterBase unit left in uses", "3 InterBase unit left in uses"));
}

TEST(FollowUpsTest, InterBaseUnitStillInUseIsNoFollowUp) {
  EXPECT_TRUE(ScanUnitFollowUps("uses IBDatabase;\nvar D: TIBDatabase;\nend.\n", "U.pas").empty());
}

// A form converted by the product's rules (with stand-in target classes):
// each property dropped with meaning is one item, at its line, with its rule.
TEST(FollowUpsTest, FormPropertiesDroppedWithMeaning) {
  const char* const original =
      "object Form1: TForm1\n"          // 1
      "  object Db: TDatabase\n"        // 2
      "    DatabaseName = 'MyAlias'\n"  // 3
      "    Params.Strings = (\n"        // 4
      "      'USER NAME=admin'\n"       // 5
      "      'lc_ctype=WIN1252')\n"     // 6
      "  end\n"                         // 7
      "  object T1: TTable\n"           // 8
      "    DatabaseName = 'MyAlias'\n"  // 9
      "    SessionName = 'S1'\n"        // 10
      "    TableType = ttParadox\n"     // 11
      "  end\n"                         // 12
      "  object Q1: TQuery\n"           // 13
      "    DatabaseName = 'NOALIAS'\n"  // 14
      "  end\n"                         // 15
      "  object Q2: TIBQuery\n"         // 16
      "    ParamData = <\n"             // 17
      "      item\n"                    // 18
      "        Name = 'ID'\n"           // 19
      "      end>\n"                    // 20
      "  end\n"                         // 21
      "  object Other: TLabel\n"        // 22
      "    TableType = 1\n"             // 23
      "  end\n"
      "end\n";
  const testkit::TTestTargetClasses classes;
  const auto parser = TVRXFormParser::Create(TFormParseState::Create);
  parser->SetOnConvertValue(testkit::LookupTestAlias);
  const TTypeLookup findType = [](const std::string& type, std::string& newType) {
    newType = type == "TDatabase" ? "TVRXConnection" : type == "TTable" ? "TVRXTable" : "";
    if (type == "TQuery" || type == "TIBQuery")
      newType = "TVRXQuery";
    return !newType.empty();
  };
  TFormConversion conversion;
  ConvertFormText(original, findType, *parser, conversion);
  for (TConvertedObject& object : conversion.Converted)
    object.File = "F.dfm";
  std::vector<std::string> found;
  for (const TFollowUp& item : DroppedPropertyFollowUps(conversion.Converted))
    found.push_back(std::to_string(item.Line) + " " + item.Reason + " (" + item.Rule + ")");
  EXPECT_THAT(found,
              ElementsAre("4 Db: parameter 'lc_ctype=WIN1252' was dropped; no property of the "
                          "connection takes it, so set it by hand (built-in: TDatabase parameters)",
                          "10 T1.SessionName = 'S1' was dropped; check what it did (target class "
                          "TVRXTable)",
                          "11 T1.TableType = ttParadox was dropped; check what it did (target "
                          "class TVRXTable)",
                          "14 Q1 had DatabaseName = 'NOALIAS' and has no Connection now; set one "
                          "(built-in: alias lookup)",
                          "17 Q2.ParamData = <... was dropped; check what it did (target class "
                          "TVRXQuery)"));
}

TEST(FollowUpsTest, TransactionFieldWithoutItsComponent) {
  const std::vector<TUnitAdditions> units = {{"A.pas", {}, 7, {"A.dfm"}},
                                             {"B.pas", {}, 5, {"B.dfm"}},
                                             {"C.pas", {}, 9, {}},
                                             {"D.pas", {{3, {"VRX"}}}, 0, {"D.dfm"}},
                                             // A name the class had free.
                                             {"E.pas", {}, 6, {"A.dfm"}, "Transaction1"}};
  std::vector<TConvertedObject> converted(2);
  converted[0] = {"B.dfm", "transaction", "TIBTransaction", "TVRXTransaction", 4};
  converted[1] = {"A.dfm", "Transaction1", "TIBTransaction", "TVRXTransaction", 4};
  std::vector<std::string> found;
  for (const TFollowUp& item : TransactionFieldFollowUps(units, converted))
    found.push_back(item.File + ":" + std::to_string(item.Line) + " " + item.Category);
  EXPECT_THAT(found, ElementsAre("A.pas:7 Transaction field without a component",
                                 "C.pas:9 Transaction field without a component"));
}

TEST(FollowUpsTest, SpotsAndGroupedLines) {
  TNotConvertedObject notConverted{
      "F.dfm", "Q", "TQuery", 7, TSpotKind::NotConverted, "", "bde.toml: TQuery -> TVRXQuery"};
  TNotConvertedObject damaged{"F.dfm", "", "", 9, TSpotKind::Damaged, "string without end"};
  std::vector<TFollowUp> items = SpotFollowUps({notConverted, damaged});
  items.push_back({"U.pas", 4, "BDE session", "reason"});
  EXPECT_THAT(FollowUpLines(items),
              ElementsAre("BDE session (1):", "  U.pas:4: reason", "Object not converted (1):",
                          "  F.dfm:7: Q: TQuery got its new type only; convert its properties "
                          "by hand (rule: bde.toml: TQuery -> TVRXQuery)",
                          "Damaged form text (1):", "  F.dfm:9: string without end"));
}

}  // namespace
}  // namespace migwizard
