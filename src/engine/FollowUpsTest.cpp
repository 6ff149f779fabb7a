#include "engine/FollowUps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/ComponentReplacer.h"
#include "forms/VRXFormParser.h"
#include "rtl/FileSystem.h"
#include "testing/FormTextFixture.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"
#include "units/UnitRewriter.h"

namespace migwizard {
namespace {

using ::testing::ElementsAre;

// A unit with one spot of each kind, converted by the BDE replacer; the
// comments, the strings and the uses clause's own names must not count.
const char* const FixtureUnit =
    "unit Main;\n"                                                                // 1
    "interface\n"                                                                 // 2
    "uses SysUtils, BDE, DBTables, IBX.IBDatabase, IBQuery in 'IBQuery.pas';\n"   // 3
    "var\n"                                                                       // 4
    "  S: TSession; { Session.Open in a comment }\n"                              // 5
    "  Mover: TBatchMove;\n"                                                      // 6
    "  ArchiveDb, Db: TDatabase; Table1, Table2, Table3: TTable;\n"               // 7
    "implementation\n"                                                            // 8
    "procedure Go;\n"                                                             // 9
    "begin\n"                                                                     // 10
    "  Session.AddPassword('x'); DbiSaveChanges(H);\n"                            // 11
    "  ArchiveDb.DatabaseName := 'ARCHIVE';\n"                                    // 12
    "  Table1.TableType := ttParadox;\n"                                          // 13
    "  Table2.TableType = ttDBase;\n"                                             // 14
    "  if Table3.DatabaseName = '' then Caption := 'DbiInit';\n"                  // 15
    "  try Go; except on E: EDBEngineError do Exit; end;\n"                       // 16
    "  Table1.SessionName := 'S1'; Db.AliasName := 'A'; Db.DriverName := 'D';\n"  // 17
    "end;\n"
    "end.\n";

// Converts one unit with the BDE replacer (and the InterBase classes the
// cases name); its follow-ups as "line category".
std::vector<std::string> UnitFollowUps(const std::string& text) {
  auto replacer = testkit::MakeBdeReplacer(DefaultFileSystem());
  for (const auto& [oldType, newType] :
       {std::pair{"TIBQuery", "TVRXQuery"}, std::pair{"TIBTransaction", "TVRXTransaction"},
        std::pair{"TIBDatabase", "TVRXConnection"}})
    replacer->AddTypePair(oldType, newType);
  const testkit::TTempDir dir;
  TFileOutcome outcome;
  ConvertUnitText(*replacer, text, dir / "Main.pas", TEncoding::Default(), outcome);
  std::vector<std::string> found;
  for (const TFollowUp& item : outcome.FollowUps)
    found.push_back(std::to_string(item.Line) + " " + item.Category);
  return found;
}

TEST(FollowUpsTest, UnitWithEachCategory) {
  EXPECT_THAT(
      UnitFollowUps(FixtureUnit),
      ElementsAre("3 InterBase unit left in uses", "3 InterBase unit left in uses", "5 BDE session",
                  "6 Batch move", "11 BDE session", "11 BDE API call",
                  "12 Connection property set in code", "13 Property used in code", "13 Table type",
                  "14 Table type", "15 Property used in code", "16 Database error handler",
                  "17 Connection property set in code", "17 Connection property set in code",
                  "17 Connection property set in code"));
}

// What must be raised and what must not, spelled as applications spell it:
// each row's follow-ups, exactly.
TEST(FollowUpsTest, FindingsAreRaisedOnlyForWhatTheyName) {
  struct TCase {
    const char* Name;
    const char* Unit;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {"a field named DBID is no engine call",
       "uses DBTables;\ntype TF = class\n  DBID: Integer;\nend;\nbegin\n  DBID := 1;\n"
       "  Q.ParamByName('ID').AsInteger := DBID;\nend.",
       {}},
      {"a TDBImage named dbi... and its event handler",
       "uses DBTables, DBCtrls;\ntype TF = class(TForm)\n  dbiFotoCliente: TDBImage;\n"
       "  procedure dbiFotoClienteDblClick(Sender: TObject);\nend;\nimplementation\n"
       "procedure TF.dbiFotoClienteDblClick(Sender: TObject);\nbegin\n"
       "  dbiFotoCliente.Picture := nil;\n  dbiFotoClienteDblClick(nil);\nend;\nend.",
       {}},
      {"an engine call with the BDE in scope",
       "uses BDE, DBTables;\nbegin\n  Check(DbiSaveChanges(H));\nend.",
       {"3 BDE API call"}},
      {"an engine-like call without the BDE in scope",
       "uses SysUtils;\nbegin\n  DbiSaveChanges(H);\nend.",
       {}},
      {"a connection's alias set in code",
       "var D: TDatabase;\nbegin\n  D.AliasName := 'A';\nend.",
       {"3 Connection property set in code"}},
      {"a local string named AliasName",
       "procedure P;\nvar AliasName: String;\nbegin\n  AliasName := 'x';\nend;",
       {}},
      {"InterBase service components the run does not convert",
       "uses IBServices;\nvar B: TIBBackupService; V: TIBValidationService;\n"
       "  S: TIBStatisticalService;\nbegin\n  B.DatabaseName := 'x';\n  V.DatabaseName := 'x';\n"
       "  S.DatabaseName := 'x';\nend.",
       {}},
      {"a with statement's target",
       "var Q: TQuery;\nbegin\n  with Q do\n    DatabaseName := 'x';\nend.",
       {"4 Connection property set in code"}},
      {"a form object, below the Transaction field added after it",
       "type TF = class(TForm)\n  Db: TDatabase;\nend;\nimplementation\nprocedure TF.Go;\n"
       "begin\n  Db.DatabaseName := 'x';\nend;\nend.",
       {"8 Connection property set in code"}},
      {"a connection's parameter set in code",
       "var Db: TDatabase;\nbegin\n  Db.Params.Values['USER NAME'] := 'x';\nend.",
       {"3 Connection property set in code"}},
      {"IBErrorCodes stays while its constants are used",
       "uses IBDatabase, IBErrorCodes;\nvar D: TIBDatabase;\nbegin\n"
       "  if E.IBErrorCode = isc_lock_conflict then Exit;\nend.",
       {}},
      {"an InterBase unit of which nothing is left",
       "uses IBDatabase;\nvar D: TIBDatabase;\nend.",
       {"1 InterBase unit left in uses"}},
      {"an InterBase unit whose classes stay",
       "uses IBDatabase, IBServices;\nvar D: TIBDatabase;\n  B: TIBBackupService;\nend.",
       {}},
      {"the BDE session as a with statement's target",
       "uses DBTables;\nbegin\n  with Session do\n    AddPassword('x');\nend.",
       {"3 BDE session"}},
      {"a variable of the unit's own named Session",
       "var Session: TMySession;\nbegin\n  Session.Open;\nend.",
       {}},
      {"classes seen under their old names",
       "uses DBTables;\nvar M: TBatchMove;\nbegin\n  try Go; except on E: EDBEngineError do "
       "Exit; end;\nend.",
       {"2 Batch move", "4 Database error handler"}},
      {"a BDE base class", "begin\n  TDBDataSet(DataSet).Close;\nend.", {"2 BDE class in code"}},
      {"properties the forms rename",
       "var Q: TQuery; T: TIBTransaction;\nbegin\n  Q.Database := Db;\n"
       "  T.DefaultDatabase := Db;\nend.",
       {"3 Property used in code", "4 Property used in code"}},
      {"another family's unit is no InterBase unit left",
       "uses IBODataset;\ntype TF = class(TForm)\n  Q: TIBOQuery;\nend;\nend.",
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(UnitFollowUps(c.Unit), c.Expected);
  }
}

TEST(FollowUpsTest, FamiliesNotConvertedAreSaidOncePerRun) {
  std::vector<TFamilyUse> uses;
  for (const char* text :
       {"uses IBODataset, IB_Components;\ntype TF = class(TForm)\n  Q: TIBOQuery;\n"
        "  D: TIB_Connection;\nend;\nend.",
        "unit B;\ninterface\nuses ADODB, IBODataset;\nvar A: TADOQuery; T: TIBOTable;\nend.",
        "uses Classes;\nvar Z: TZQuery;\nend."}) {
    TUnitFindings findings = ScanUnitFindings(
        text, TLetterSet::Ansi, [](const std::string&, std::string&) { return false; });
    for (TFamilyUse& use : findings.Families) {
      use.File = "U.pas";
      uses.push_back(use);
    }
  }
  std::vector<std::string> found;
  for (const TFollowUp& item : OtherFamilyFollowUps(uses))
    found.push_back(std::to_string(item.Line) + " " + item.Category + ": " + item.Reason);
  EXPECT_THAT(found, ElementsAre("1 Components not converted: 3 components of IB Objects are not "
                                 "converted by this tool (units IBODataset, IB_Components)",
                                 "3 Components not converted: 1 components of ADO (dbGo) are not "
                                 "converted by this tool (units ADODB)"));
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
      "  end\n"                         // 24
      "  object Local: TTable\n"        // 25
      "    TableName = 'ARCHIVE.DB'\n"  // 26
      "  end\n"
      "end\n";
  const auto parser = TVRXFormParser::Create(TFormParseState::Create);
  testkit::TestClassRules(parser.get());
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
                          "TVRXQuery)",
                          "25 Local had no DatabaseName (local tables) and has no Connection now; "
                          "set one ()"));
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
