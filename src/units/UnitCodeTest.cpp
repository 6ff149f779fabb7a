#include "units/UnitCode.h"

#include <gtest/gtest.h>

#include <string>

namespace migwizard {
namespace {

// Whether a byte above ASCII stands in the code itself, not only in
// comments, strings and blanks: only such code can be cut into other tokens
// by another letter set.
TEST(UnitCode, TellsCodeWithBytesAboveAsciiFromCommentsAndStrings) {
  const std::string longComment = "{" + std::string(40, '\xE9') + "}";
  const struct {
    std::string Text;
    bool Ascii;
  } cases[] = {
      {"unit A; var X: Integer; end.", true},
      {"unit A; { caf\xE9 } // na\xEFve\nend.", true},
      {"unit A; const S = 'gr\xFC\xDF'; (* \xE9 *) end.", true},
      {"unit A; const S = 'open \xE9\n; end.", true},
      {"unit A; var Gr\xFC\xDFn: Integer; end.", false},
      {"unit A; " + longComment + " var \xE9t\xE9: Integer; end.", false},
      {"unit A; { \xE9 } 'x\xE9' var X: Integer; // \xE9\nvar \xC4: Byte;", false},
      {"\xE9", false},
      {"", true},
  };
  for (const auto& c : cases) {
    for (const TLetterSet letters : {TLetterSet::Ansi, TLetterSet::HighBytes}) {
      EXPECT_EQ(TUnitCode(c.Text, letters).AsciiCode(), c.Ascii) << c.Text;
    }
  }
}

}  // namespace
}  // namespace migwizard
