/*
 * Checks which characters count as letters, on chosen code points: Windows-1252 letters against
 * digits, quotes and signs, and Unicode letters of several scripts against punctuation, spaces and
 * symbols. Also checks how Utf8CharAt and Utf8LetterEnd treat well-formed, cut-short, overlong and
 * stray bytes.
 */
#include "rtl/Letters.h"

#include <gtest/gtest.h>

#include <string>

namespace migwizard {
namespace {

TEST(LettersTest, Windows1252LettersAreTheCodePagesLetters) {
  // 0x8A and 0x9F lie in the 0x80-0x9F block and are still letters there.
  for (const int c : {0x41, 0x7A, 0x8A, 0x9F, 0xAA, 0xB5, 0xC0, 0xE9, 0xFF})
    EXPECT_TRUE(IsCharAlphaA(static_cast<unsigned char>(c))) << c;
  // Digits, quotes, dashes, guillemets, no-break space, signs.
  for (const int c : {0x31, 0x5F, 0x80, 0x91, 0x92, 0x96, 0xA0, 0xAB, 0xBB, 0xD7, 0xF7})
    EXPECT_FALSE(IsCharAlphaA(static_cast<unsigned char>(c))) << c;
}

TEST(LettersTest, UnicodePunctuationSpacesAndSymbolsAreNotLetters) {
  for (const char32_t code : {U'a', U'\u00AA', U'\u00E9', U'\u0416', U'\u05D0', U'\u4E2D',
                              U'\u3005', U'\u2071', U'\U00010400'})
    EXPECT_TRUE(IsUnicodeLetter(code)) << std::hex << static_cast<unsigned>(code);
  for (const char32_t code :
       {U'1', U'\u00A0', U'\u00AB', U'\u00D7', U'\u2014', U'\u2019', U'\u20AC', U'\u2122',
        U'\u2192', U'\u3001', U'\uFEFF', U'\uFF0C', U'\U0001F600'})
    EXPECT_FALSE(IsUnicodeLetter(code)) << std::hex << static_cast<unsigned>(code);
}

TEST(LettersTest, AByteThatStartsNoCharacterIsOneOfItsOwn) {
  struct {
    std::string Text;
    std::size_t Length;
    char32_t Code;
  } const cases[] = {
      {"\xE2\x80\x99", 3, 0x2019}, {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xE2\x80", 1, 0xE2},  // cut short
      {"\xC0\xAE", 1, 0xC0},  // overlong
      {"\x80", 1, 0x80},      // a continuation byte alone
  };
  for (const auto& c : cases) {
    char32_t code = 0;
    EXPECT_EQ(Utf8CharAt(c.Text, 0, code), c.Length);
    EXPECT_EQ(static_cast<unsigned>(code), static_cast<unsigned>(c.Code));
  }
  // Such a byte stays in the word it stands in.
  EXPECT_EQ(Utf8LetterEnd("\x80x", 0), 1u);
  // A right single quote is well formed and not a letter, so the word ends before it, at 0.
  EXPECT_EQ(Utf8LetterEnd("\xE2\x80\x99s", 0), 0u);
}

}  // namespace
}  // namespace migwizard
