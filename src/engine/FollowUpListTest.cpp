#include "engine/FollowUpList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ConvertedList.h"

namespace migwizard {
namespace {

// Items whose reason names the object anywhere, twice, not at all, or is
// the object's name alone, and items with no object: each comes back as it
// was added, in order.
TEST(FollowUpList, GivesBackEveryItemAsAdded) {
  const std::vector<TFollowUp> items = {
      {"/app/a.dfm", 12, "No connection", "Query1 had DatabaseName = 'X'; set one", "rule A", 10,
       "Query1", "no connection for alias X; set one on each"},
      {"/app/a.dfm", 14, "No connection", "Query2 had DatabaseName = 'X'; set one", "rule A", 11,
       "Query2", "no connection for alias X; set one on each"},
      {"/app/b.dfm", 3, "Dropped", "T.T = 1 was dropped; check T", "", 3, "T", "x"},
      {"/app/b.dfm", 4, "Dropped", "ends with Q1", "", 0, "Q1"},
      {"/app/b.dfm", 5, "Dropped", "Q1", "", 0, "Q1"},
      {"/app/b.dfm", 6, "Dropped", "names nothing of it", "", 0, "Q9"},
      {"/app/c.pas", 7, "Member use", "no object here", "rule B"},
      {"/app/c.pas", 8, "", "", ""},
  };
  const TFollowUpList list(items);
  ASSERT_EQ(list.size(), items.size());
  EXPECT_EQ(list.Items(), items);
  for (std::size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(list[k], items[k]) << k;
    EXPECT_EQ(list.FileOf(k), items[k].File);
    EXPECT_EQ(list.CategoryOf(k), items[k].Category);
  }
  // Items that say the same have one key; items of another object do not.
  EXPECT_NE(list.SaidKey(0), list.SaidKey(1));
  TFollowUpList twice = list;
  twice.Add(items[1]);
  EXPECT_EQ(twice.SaidKey(1), twice.SaidKey(items.size()));
  EXPECT_EQ(twice[items.size()], items[1]);
}

TEST(FollowUpList, EraseFileLeavesTheOtherFilesItemsInOrder) {
  TFollowUpList list = {{"/a.dfm", 1, "C", "one"},
                        {"/b.dfm", 2, "C", "two"},
                        {"/a.dfm", 3, "C", "three"},
                        {"/c.dfm", 4, "C", "four"}};
  list.EraseFile("/a.dfm");
  list.EraseFile("/not-there.dfm");
  EXPECT_EQ(list.Items(),
            (std::vector<TFollowUp>{{"/b.dfm", 2, "C", "two"}, {"/c.dfm", 4, "C", "four"}}));
}

TEST(ConvertedList, GivesBackEveryObjectWithItsPropertiesAndErasesByFile) {
  TConvertedObject withChanges{"/a.dfm", "Q1", "TQuery", "TVRXQuery", 5, "rule"};
  withChanges.Properties.push_back({});
  withChanges.Properties.back().Name = "DatabaseName";
  const std::vector<TConvertedObject> objects = {
      withChanges, {"/b.dfm", "T1", "TTable", "TVRXTable", 9}, {"/a.dfm", "D", "TDatabase", "", 2}};
  TConvertedList list(objects);
  ASSERT_EQ(list.size(), 3U);
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const TConvertedObject object = list[k];
    EXPECT_EQ(object.File, objects[k].File);
    EXPECT_EQ(object.Name, objects[k].Name);
    EXPECT_EQ(object.OldType, objects[k].OldType);
    EXPECT_EQ(list.NewTypeOf(k), objects[k].NewType);
    EXPECT_EQ(object.Line, objects[k].Line);
    EXPECT_EQ(object.Rule, objects[k].Rule);
    EXPECT_EQ(object.Properties.size(), objects[k].Properties.size());
  }
  EXPECT_EQ(list[0].Properties.front().Name, "DatabaseName");
  list.EraseFile("/a.dfm");
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(list.NameOf(0), "T1");
}

}  // namespace
}  // namespace migwizard
