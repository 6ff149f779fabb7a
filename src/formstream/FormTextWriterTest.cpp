/*
 * Checks three layout rules of TFormTextWriter: where strings wrap, which UTF-16 units become #n
 * codes, and when binary data moves onto lines of its own.
 */
#include "formstream/FormTextWriter.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

TEST(FormTextWriter, StringsWrapAfter64UnitsCountingCodesAsOne) {
  TFormTextWriter writer;
  writer.BeginProperty(1, "S");
  // 63 letters and a line break make 64 units: the line is full.
  writer.AnsiString(std::string(63, 'x') + "\r" + "yy'", 1);
  writer.EndProperty();
  EXPECT_EQ(writer.Text(), "  S = \r\n    '" + std::string(63, 'x') + "'#13 +\r\n    'yy'#39\r\n");
}

TEST(FormTextWriter, WideStringsCodeEverythingOutsideAscii) {
  TFormTextWriter writer;
  writer.WideString(u"s\u00E3o \u0416\x7F\x1F", 0);
  EXPECT_EQ(writer.Text(), "'s'#227'o '#1046'\x7F'#31");
}

TEST(FormTextWriter, BinaryDataGoesOnLinesOf32BytesFrom32On) {
  TFormTextWriter short31, exact32;
  // 31 bytes stay inline. At 32 bytes the data starts on a new line indented to level 2, and "}"
  // follows the hex directly.
  short31.Binary(std::string(31, '\xAB'), 1);
  std::string abs;
  for (int i = 0; i < 31; ++i)
    abs += "AB";
  EXPECT_EQ(short31.Text(), "{" + abs + "}");
  exact32.Binary(std::string(32, '\x01'), 1);
  std::string hex;
  for (int i = 0; i < 32; ++i)
    hex += "01";
  EXPECT_EQ(exact32.Text(), "{\r\n    " + hex + "}");
}

}  // namespace
}  // namespace migwizard
