#include "rtl/StrUtils.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"

namespace migwizard {
namespace {

TEST(StrUtils, CompareTextMapsOnlyAsciiLettersAndOrdersPrefixesFirst) {
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  EXPECT_GT(CompareText("<obj_header>e", "<obj_header><"), 0);  // "E" (69) above "<" (60)
  EXPECT_LT(CompareText("L", "_"), 0);                          // "L" 76 below "_" 95
  EXPECT_EQ(StrToInt("-12"), -12);
  EXPECT_THROW(StrToInt("99999999999"), EConvertError);
  EXPECT_THROW(StrToInt("1a"), EConvertError);
  EXPECT_EQ(FindText("uses DBTables;", "dbtables"), 5u);
}

TEST(StrUtils, StrToIntTakesOneSignAndDigitsOnly) {
  EXPECT_EQ(StrToInt("+5"), 5);
  EXPECT_EQ(StrToInt("007"), 7);
  for (const char* text : {"+-5", "-+5", "++5", "+", "-", "", " 5", "5 "}) {
    EXPECT_THROW(StrToInt(text), EConvertError) << text;
    EXPECT_EQ(StrToIntDef(text, 42), 42) << text;
  }
}

TEST(StrUtils, FormatTextFillsThePlaceholdersInOrder) {
  EXPECT_EQ(FormatText("Unit \"%s\" has %d lines", {"Main", "12"}), "Unit \"Main\" has 12 lines");
  // Placeholders without an argument, other "%" and a "%" at the end stay as written.
  EXPECT_EQ(FormatText("%s and %s", {"one"}), "one and %s");
  EXPECT_EQ(FormatText("100% of %s%", {"it"}), "100% of it%");
  EXPECT_EQ(FormatText("%s", {"%d"}), "%d");  // an argument is not read again
  EXPECT_EQ(FormatText("no placeholders", {"x"}), "no placeholders");
}

}  // namespace
}  // namespace migwizard
