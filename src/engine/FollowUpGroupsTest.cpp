#include "engine/FollowUpGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FollowUpCategories.h"

namespace migwizard {
namespace {

std::vector<std::string> Lines(const std::vector<TFollowUp>& items, const std::string& base) {
  TShownPaths shown(base);
  std::vector<std::string> lines;
  ForEachGroupLine(
      GroupFollowUps(items),
      [&shown](const std::string& file) -> const std::string& { return shown.Of(file); },
      [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// Datasets that lost one alias are one task with their places beneath;
// another alias is a task of its own, and a lone item reads as before.
TEST(FollowUpGroups, ItemsOfOneCauseFormOneGroupWithTheirPlaces) {
  std::vector<TFollowUp> items;
  const std::string rule = "built-in: alias lookup";
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "qry" + std::to_string(i);
    items.push_back({"/app/Forms/Data.dfm", 10 * i, CategoryNoConnection,
                     name + " had DatabaseName = 'personnel' and has no Connection now; set one",
                     rule, 10 * i + 2, name,
                     "no connection for alias personnel; set a Connection"});
  }
  items.push_back({"/app/Other.dfm", 4, CategoryNoConnection,
                   "tblX had DatabaseName = 'stock' and has no Connection now; set one", rule, 5,
                   "tblX", "no connection for alias stock; set a Connection"});
  items.push_back({"/elsewhere/Main.pas", 7, CategoryBatchMove,
                   "TBatchMove has no counterpart; copy the rows in code"});
  EXPECT_EQ(Lines(items, "/app"),
            (std::vector<std::string>{
                "Batch move (1):",
                "  /elsewhere/Main.pas:7: TBatchMove has no counterpart; copy the rows in code",
                "Dataset without a connection (4):",
                "  no connection for alias personnel; set a Connection (rule: built-in: alias "
                "lookup), 3 places:",
                "    Forms/Data.dfm:10: qry1",
                "    Forms/Data.dfm:20: qry2",
                "    Forms/Data.dfm:30: qry3",
                "  Other.dfm:4: tblX had DatabaseName = 'stock' and has no Connection now; set one "
                "(rule: built-in: alias lookup)",
            }));
}

// A repeated item is listed once; an object listed as inherited is not
// listed again in another category; two objects of one name in two forms
// stay apart.
TEST(FollowUpGroups, AnObjectIsListedOnce) {
  const TFollowUp dropped{"/app/A.dfm",
                          3,
                          CategoryDropped,
                          "q.TableType = ttParadox was dropped",
                          {},
                          4,
                          "q",
                          "TableType = ttParadox was dropped"};
  const TFollowUp inherited{
      "/app/A.dfm",           3, CategoryCheckByHand, "q: TTable keeps its type", {}, 3, "q",
      "TTable keeps its type"};
  TFollowUp elsewhere = dropped;
  elsewhere.File = "/app/B.dfm";
  const std::vector<TFollowUpGroup> groups =
      GroupFollowUps({dropped, inherited, elsewhere, elsewhere, inherited});
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].Category, CategoryDropped);
  ASSERT_EQ(groups[0].Places.size(), 1u);
  EXPECT_EQ(groups[0].Places[0].File, "/app/B.dfm");
  EXPECT_EQ(groups[1].Category, CategoryCheckByHand);
  EXPECT_EQ(groups[1].Places.size(), 1u);
  EXPECT_EQ(PlaceCount(groups), 2u);
}

}  // namespace
}  // namespace migwizard
