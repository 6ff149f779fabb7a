/*
 * Checks that ASCII passes through unchanged, that 0x80 to 0x9F map through the code page's table,
 * and that bytes from 0xA0 up become their two-byte UTF-8 form.
 */
#include "rtl/Windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace migwizard {
namespace {

TEST(Windows1252Test, EachByteBecomesItsCharacterInUtf8) {
  struct TCase {
    std::string Text;
    std::string Utf8;
  };
  const TCase cases[] = {
      {"Main.dfm", "Main.dfm"},
      {"\xDC"
       "ber.dfm",
       "\xC3\x9C"
       "ber.dfm"},
      {"\x80\x8A\x9F", "\xE2\x82\xAC\xC5\xA0\xC5\xB8"},  // the code page's own range
      {"\x81\x9D", "\xC2\x81\xC2\x9D"},                  // undefined: their control codes
      {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
  };
  // Streaming c.Text names the failing case.
  for (const TCase& c : cases)
    EXPECT_EQ(Utf8FromWindows1252(c.Text), c.Utf8) << c.Text;
}

}  // namespace
}  // namespace migwizard
