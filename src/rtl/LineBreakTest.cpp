#include "rtl/LineBreak.h"

#include <gtest/gtest.h>

#include <random>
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

TEST(LineBreak, AnIndentationIsTheBlanksThatBeginALine) {
  const std::string text = "a\r\n \t b\n  c d\rx";
  EXPECT_EQ(IndentStart(text, 6), 3u);                       // " \t " before b
  EXPECT_EQ(IndentStart(text, 8), 8u);                       // a line's own start
  EXPECT_EQ(IndentStart(text, 12), std::string_view::npos);  // c stands before d
  EXPECT_EQ(IndentStart(text, 14), 14u);                     // after a lone CR
  EXPECT_EQ(IndentStart(text, 0), 0u);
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

// Long texts of line-break characters and letters, asked in ascending steps
// of every size, against a count byte by byte: the counter reads many bytes
// at a time, and a CR LF may straddle any two of its blocks.
TEST(LineBreak, LongTextsCountAsByteByByte) {
  std::mt19937 random(7);
  const char alphabet[] = {'\r', '\n', 'a', ' '};
  for (int round = 0; round < 200; ++round) {
    std::string text(random() % 300, 'a');
    for (char& c : text)
      c = alphabet[random() % 4];
    TLineCounter lines(text);
    int expected = 1;
    std::size_t counted = 0;
    for (std::size_t offset = 0; offset <= text.size() + 1; offset += 1 + random() % 40) {
      for (; counted < std::min(offset, text.size()); ++counted) {
        const bool crLf =
            text[counted] == '\r' && counted + 1 < text.size() && text[counted + 1] == '\n';
        expected += (text[counted] == '\n' || text[counted] == '\r') && !crLf;
      }
      ASSERT_EQ(lines.LineAt(offset), expected) << round << " at " << offset;
    }
  }
}

}  // namespace
}  // namespace migwizard
