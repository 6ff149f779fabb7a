#include "units/UnitFindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FollowUpCategories.h"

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

}  // namespace
}  // namespace migwizard
