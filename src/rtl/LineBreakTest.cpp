#include "rtl/LineBreak.h"

#include <gtest/gtest.h>

#include <string>

namespace migwizard {
namespace {

TEST(LineBreak, TheTextsFirstLineBreakOrCrLf) {
  EXPECT_EQ(LineBreakOf("a\nb\r\n"), "\n");
  EXPECT_EQ(LineBreakOf("a\r\nb\n"), "\r\n");
  EXPECT_EQ(LineBreakOf("a\rb"), "\r");
  EXPECT_EQ(LineBreakOf("a\r"), "\r");
  EXPECT_EQ(LineBreakOf("one line"), "\r\n");
}

TEST(LineBreak, LinesEndAtLfCrLfOrALoneCr) {
  const std::string text = "a\r\nb\nc\rd";
  TLineCounter lines(text);
  EXPECT_EQ(lines.LineAt(0), 1);
  EXPECT_EQ(lines.LineAt(3), 2);
  EXPECT_EQ(lines.LineAt(5), 3);
  EXPECT_EQ(lines.LineAt(7), 4);
  EXPECT_EQ(lines.LineAt(100), 4);
}

}  // namespace
}  // namespace migwizard
