#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

namespace migwizard {
namespace {

std::string Dump(const TStringList& list) {
  return list.Join("|");
}

TEST(StringList, SortedListIgnoresCaseAndDuplicatesAndKeepsTheFirstEntry) {
  TStringList list(true);
  EXPECT_EQ(list.Add("TQuery"), 0);
  EXPECT_EQ(list.Add("tdatabase"), 0);
  EXPECT_EQ(list.Add("TQUERY"), 1);  // duplicate: index of the existing entry
  list.Add("Ttable");
  EXPECT_EQ(Dump(list), "tdatabase|TQuery|Ttable|");
  int index = -1;
  EXPECT_TRUE(list.Find("TTABLE", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find("TStoredProc", index));
  EXPECT_EQ(index, 2);  // where it would go
  EXPECT_EQ(list.IndexOf("tquery"), 1);
}

TEST(StringList, DuplicateIgnoredDiscardsTheNewObject) {
  TStringList list(true);
  auto first = std::make_unique<TStringList>();
  first->Add("a");
  TObject* kept = first.get();
  list.AddObject("<x>", std::move(first));
  list.AddObject("<X>", std::make_unique<TStringList>());
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Objects(0), kept);
}

TEST(StringList, NameValuePairsSplitAtTheFirstEqualsAndIgnoreCase) {
  TStringList list;
  list.Add("C:\\a\\Unit1.pas=C:\\b\\Unit1~.pas");
  list.Add("DBAlias=Database1=x");
  list.Add("no pair here");
  EXPECT_EQ(list.Names(1), "DBAlias");
  EXPECT_EQ(list.ValueFromIndex(1), "Database1=x");
  EXPECT_EQ(list.Values("dbalias"), "Database1=x");
  EXPECT_EQ(list.IndexOfName("C:\\A\\UNIT1.PAS"), 0);
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.Values("missing"), "");
  list.SetValue("DBALIAS", "Other");
  EXPECT_EQ(list.Strings(1), "DBALIAS=Other");
  list.SetValue("dbalias", "");
  EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, TextJoinsWithCrLfAndSplitsAtEveryKindOfLineBreak) {
  struct TCase {
    const char* Text;
    const char* Entries;
  };
  const TCase cases[] = {
      {"", ""},
      {"a", "a|"},
      {"a\r\nb\r\n", "a|b|"},
      {"a\rb\nc\r\n\r\nd", "a|b|c||d|"},
      {"\n", "|"},
      {"a\n\rb", "a||b|"},
      // lone CRs before, between and after the LFs
      {"a\rb\rc", "a|b|c|"},
      {"a\rb\r\nc\nd\re\r", "a|b|c|d|e|"},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetText(c.Text);
    EXPECT_EQ(Dump(list), c.Entries) << c.Text;
  }
  TStringList list;
  list.Add("x");
  list.Add("");
  EXPECT_EQ(list.Text(), "x\r\n\r\n");
}

TEST(StringList, EntriesCarryIntegersAndDeleteFreesObjects) {
  TStringList list;
  list.AddInt("one", 1);
  list.AddObject("two", std::make_unique<TStringList>());
  EXPECT_EQ(list.Integers(0), 1);
  EXPECT_NE(list.Objects(1), nullptr);
  list.Truncate(1);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_THROW(list.Strings(5), EAssertionFailed);
}

}  // namespace
}  // namespace migwizard
