#include "report/ConvertedTally.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

using TRows = std::vector<std::pair<std::string, std::size_t>>;

TConvertedObject Object(const std::string& file, const std::string& oldType,
                        const std::string& newType) {
  return {file, "Obj", oldType, newType, 1};
}

// Counted file by file as the run hands them over or from the run's list,
// the moves are the same: the most frequent first, ties by name, and a
// file the run left out counts for nothing (a move it alone had is gone).
TEST(ConvertedTally, CountsPerClassMoveAsTheListDoesLeavingOutAFile) {
  const std::vector<TConvertedObject> a = {Object("/a.dfm", "TQuery", "TVRXQuery"),
                                           Object("/a.dfm", "TTable", "TVRXTable"),
                                           Object("/a.dfm", "TQuery", "TVRXQuery")};
  const std::vector<TConvertedObject> b = {Object("/b.dfm", "TDatabase", "TVRXConnection"),
                                           Object("/b.dfm", "TTable", "TVRXTable")};
  const std::vector<TConvertedObject> c = {Object("/c.dfm", "TBatchMove", "TVRXBatchMove")};
  TConvertedTally tally;
  for (const auto* file : {&a, &b, &c})
    tally.Add(*file);
  std::vector<TConvertedObject> all = a;
  all.insert(all.end(), b.begin(), b.end());
  all.insert(all.end(), c.begin(), c.end());
  const TConvertedTally fromList{TConvertedList(all)};
  const TRows rows = {{"TQuery \u2192 TVRXQuery", 2},
                      {"TTable \u2192 TVRXTable", 2},
                      {"TBatchMove \u2192 TVRXBatchMove", 1},
                      {"TDatabase \u2192 TVRXConnection", 1}};
  EXPECT_EQ(tally.PerClass(), rows);
  EXPECT_EQ(fromList.PerClass(), rows);
  EXPECT_EQ(tally.Total(), 6U);

  tally.LeaveOut("/c.dfm");
  tally.LeaveOut("/b.dfm");
  tally.LeaveOut("/never.dfm");
  EXPECT_EQ(tally.PerClass(),
            (TRows{{"TQuery \u2192 TVRXQuery", 2}, {"TTable \u2192 TVRXTable", 1}}));
  EXPECT_EQ(tally.Total(), 3U);
}

}  // namespace
}  // namespace migwizard
