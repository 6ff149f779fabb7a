#include "engine/FollowUps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

TEST(FollowUpsTest, FormPropertiesDroppedWithMeaning) {
  const char* const original =
      "object Form1: TForm1\n"          // 1
      "  object Db: TDatabase\n"        // 2
      "    DatabaseName = 'ORDERS'\n"   // 3
      "  end\n"                         // 4
      "  object T1: TTable\n"           // 5
      "    DatabaseName = 'ORDERS'\n"   // 6
      "    SessionName = 'S1'\n"        // 7
      "    TableType = ttParadox\n"     // 8
      "  end\n"                         // 9
      "  object Q1: TQuery\n"           // 10
      "    DatabaseName = 'NOALIAS'\n"  // 11
      "    ParamData = <\n"             // 12
      "      item\n"                    // 13
      "        Name = 'ID'\n"           // 14
      "      end>\n"                    // 15
      "  end\n"                         // 16
      "  object Other: TLabel\n"        // 17
      "    TableType = 1\n"             // 18
      "  end\n"
      "end\n";
  const char* const converted =
      "object Form1: TForm1\n"
      "  object Db: TVRXConnection\n"
      "    Database = 'ORDERS'\n"
      "  end\n"
      "  object T1: TVRXTable\n"
      "    Connection = Db\n"
      "  end\n"
      "  object Q1: TVRXQuery\n"
      "  end\n"
      "  object Other: TLabel\n"
      "    TableType = 1\n"
      "  end\n"
      "end\n";
  std::vector<std::string> found;
  for (const TFollowUp& item : ScanFormFollowUps(original, converted, "F.dfm"))
    found.push_back(std::to_string(item.Line) + " " + item.Reason);
  EXPECT_THAT(found, ElementsAre("7 T1.SessionName = 'S1' was dropped; check what it did",
                                 "8 T1.TableType = ttParadox was dropped; check what it did",
                                 "11 Q1 had DatabaseName = 'NOALIAS' and has no Connection now; "
                                 "set one",
                                 "12 Q1.ParamData = <... was dropped; check what it did"));
}

TEST(FollowUpsTest, SpotsAndGroupedLines) {
  TNotConvertedObject notConverted{"F.dfm", "Q", "TQuery", 7, TSpotKind::NotConverted, ""};
  TNotConvertedObject damaged{"F.dfm", "", "", 9, TSpotKind::Damaged, "string without end"};
  std::vector<TFollowUp> items = SpotFollowUps({notConverted, damaged});
  items.push_back({"U.pas", 4, "BDE session", "reason"});
  EXPECT_THAT(FollowUpLines(items),
              ElementsAre("BDE session (1):", "  U.pas:4: reason", "Object not converted (1):",
                          "  F.dfm:7: Q: TQuery got its new type only; convert its properties "
                          "by hand",
                          "Damaged form text (1):", "  F.dfm:9: string without end"));
}

}  // namespace
}  // namespace migwizard
