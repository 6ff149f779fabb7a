#include "units/UnitFindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FollowUpCategories.h"
#include "rtl/StrUtils.h"

namespace migwizard {
namespace {

// A unit with an item of every family scan, and a unit of a family the tool
// does not convert.
const char* const Unit =
    "uses DBTables, IBQuery, ADODB;\n"                  // 1
    "var S: TSession; B: TBatchMove; D: TDBDataSet;\n"  // 2
    "begin\n"                                           // 3
    "  DbiSaveChanges(H);\n"                            // 4
    "  TableType := ttParadox;\n"                       // 5
    "  try except on EDBEngineError do; end;\n"         // 6
    "end.";

// The categories of the unit's items, in text order.
std::vector<std::string> Categories(const std::vector<std::string>* familyFollowUps) {
  TUnitFindings findings = ScanUnitFindings(
      Unit, TLetterSet::Ansi, [](const std::string&, std::string&) { return false; },
      familyFollowUps);
  std::vector<std::string> categories;
  for (const TMemberNote& note : findings.Notes)
    categories.emplace_back(note.Category);
  EXPECT_EQ(findings.Families.size(), 1u) << "another family's use is always found";
  return categories;
}

// A run scans for the items of the families it converts: every family scan
// without a list, only those listed with one.
TEST(UnitFindings, FamilyScansRunAsTheRunsFamiliesSwitchThem) {
  const std::vector<std::string> none;
  const std::vector<std::string> batchAndInterBase = {CategoryBatchMove, CategoryIbxUnit};
  EXPECT_EQ(Categories(nullptr),
            (std::vector<std::string>{CategoryIbxUnit, CategorySession, CategoryBatchMove,
                                      CategoryBdeClass, CategoryApiCall, CategoryTableType,
                                      CategoryErrorHandler}));
  EXPECT_EQ(Categories(&none), std::vector<std::string>{});
  EXPECT_EQ(Categories(&batchAndInterBase),
            (std::vector<std::string>{CategoryIbxUnit, CategoryBatchMove}));
}

// Every word and prefix the scan looks for is found as written, in upper and
// in lower case, and a name that only shares its first letters with one is
// passed over.
TEST(UnitFindings, EveryWordIsFoundInAnyLetterCase) {
  const auto notFound = [](const std::string&, std::string&) { return false; };
  const struct {
    const char* Code;      // the statement part of a unit that uses DBTables
    const char* Category;  // null: nothing is found
    bool LowerToo = true;  // also found in lower case
  } cases[] = {
      {"Session.Active := True;", CategorySession},
      {"with Sessions do;", CategorySession},
      {"S := TSession.Create(nil);", CategorySession},
      {"D := TDBDataSet(X);", CategoryBdeClass},
      {"D := TBDEDataSet(X);", CategoryBdeClass},
      // A BDE call is "Dbi" in any case and a capital letter.
      {"DbiSaveChanges(H);", CategoryApiCall, false},
      {"dbISaveChanges(H);", CategoryApiCall, false},
      {"TableType := Kind;", CategoryTableType},
      {"T := ttDBase;", CategoryTableType},
      {"T := ttParadox;", CategoryTableType},
      {"B := TBatchMove.Create(nil);", CategoryBatchMove},
      {"try except on EIBError do; end;", CategoryErrorHandler},
      {"try except on EDBEngineError do; end;", CategoryErrorHandler},
      {"TSessionList(X); Sessionx.Open; TBatchMover(X); DbiCall := 1; TTableType(X);", nullptr},
  };
  for (const auto& c : cases) {
    const std::string spellings[] = {c.Code, UpperCase(c.Code), LowerCase(c.Code)};
    for (const std::string& code : spellings) {
      const bool lower = &code == &spellings[2];
      const std::string unit = "uses BDE, DBTables;\nbegin\n  " + code + "\nend.";
      const TUnitFindings findings = ScanUnitFindings(unit, TLetterSet::Ansi, notFound, nullptr);
      SCOPED_TRACE(code);
      if (c.Category == nullptr || (lower && !c.LowerToo)) {
        EXPECT_TRUE(findings.Notes.empty());
        continue;
      }
      ASSERT_EQ(findings.Notes.size(), 1u);
      EXPECT_EQ(findings.Notes[0].Category, c.Category);
    }
  }
}

// InterBase names that stay in the code keep an InterBase unit in use; in
// any letter case.
TEST(UnitFindings, InterBaseNamesKeepTheirUnitInUse) {
  const auto notFound = [](const std::string&, std::string&) { return false; };
  for (const char* use : {"TIBSQL", "EIBInterBaseError", "isc_lock_conflict", "ISC_DPB_VERSION1"}) {
    const std::string unit = std::string("uses IBSQL;\nbegin\n  X := ") + use + ";\nend.";
    EXPECT_TRUE(ScanUnitFindings(unit, TLetterSet::Ansi, notFound, nullptr).Notes.empty()) << use;
  }
  EXPECT_EQ(ScanUnitFindings("uses IBSQL;\nbegin X := 1; end.", TLetterSet::Ansi, notFound, nullptr)
                .Notes.size(),
            1u);
}

}  // namespace
}  // namespace migwizard
