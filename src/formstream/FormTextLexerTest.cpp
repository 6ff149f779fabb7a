/*
 * Drives the lexer from the outside: each test builds a lexer over a short literal, calls Next
 * once per expected token, and compares the token's kind, text, string units, keyword or integer
 * value. The number test folds either the first token or the EFormStreamError message into one
 * string, so values and faults are checked by the same comparison. Every case gets a fresh lexer,
 * so no position or token state carries from one case to the next.
 */
#include "formstream/FormTextLexer.h"

#include <gtest/gtest.h>

#include "formstream/FormStream.h"

namespace migwizard {
namespace {

TEST(FormTextLexer, CutsTokensAndKeepsTheirText) {
  // The \r\n and \t between tokens must act only as separators, and "$1F" must come out as one
  // integer token.
  TFormTextLexer lexer("Font.Style=[a]\r\n\t-12 3.5d 'x'#39'y' + {0A 0b} item $1F");
  struct TExpected {
    TTokenKind Kind;
    const char* Text;
  };
  // The final End entry with empty text checks that reading past the last token yields End rather
  // than a fault.
  const TExpected expected[] = {
      {TTokenKind::Ident, "Font"},  {TTokenKind::Symbol, "."},
      {TTokenKind::Ident, "Style"}, {TTokenKind::Symbol, "="},
      {TTokenKind::Symbol, "["},    {TTokenKind::Ident, "a"},
      {TTokenKind::Symbol, "]"},    {TTokenKind::Integer, "-12"},
      {TTokenKind::Float, "3.5d"},  {TTokenKind::String, "'x'#39'y'"},
      {TTokenKind::Symbol, "+"},    {TTokenKind::Binary, "{0A 0b}"},
      {TTokenKind::Ident, "item"},  {TTokenKind::Integer, "$1F"},
      {TTokenKind::End, ""},
  };
  // Text is the token's whole written extent, so the string entry spans both quoted pieces and the
  // #39 code, and the binary entry keeps its braces and inner blank.
  for (const TExpected& e : expected) {
    lexer.Next();
    EXPECT_EQ(lexer.Token().Kind, e.Kind) << e.Text;
    EXPECT_EQ(lexer.Token().Text, e.Text);
  }
}

TEST(FormTextLexer, StringUnitsAndWideness) {
  // The default lexer treats quoted bytes as 8-bit, so \xE9 becomes the unit U+00E9 and does not
  // make the string wide; only #128 does, while #127 leaves it narrow.
  TFormTextLexer lexer("'a''b'#10 'caf\xE9' #127 #128");
  lexer.Next();
  // A doubled quote inside a piece gives one quote unit, and #10 written right after the piece
  // joins the same string.
  EXPECT_EQ(lexer.Token().String.Units, u"a'b\n");
  EXPECT_FALSE(lexer.Token().String.Wide);
  lexer.Next();  // raw 8-bit bytes keep their byte values and stay 8-bit
  EXPECT_EQ(lexer.Token().String.Units, u"caf\u00E9");
  EXPECT_FALSE(lexer.Token().String.Wide);
  lexer.Next();
  EXPECT_FALSE(lexer.Token().String.Wide);
  lexer.Next();
  EXPECT_TRUE(lexer.Token().String.Wide);
}

TEST(FormTextLexer, KeywordsMatchInAnyCase) {
  // "Objects" starts with a keyword but must not match, because the whole identifier is compared.
  TFormTextLexer lexer("OBJECT Objects");
  lexer.Next();
  EXPECT_TRUE(IsWord(lexer.Token(), "object"));
  lexer.Next();
  EXPECT_FALSE(IsWord(lexer.Token(), "object"));
}

// Every keyword in any case, and names that only come close to one.
TEST(FormTextLexer, KnowsEachKeywordAndNothingElse) {
  struct TCase {
    const char* Text;
    TFormKeyword Keyword;
  };
  const TCase cases[] = {
      {"END", TFormKeyword::End},
      {"nIl", TFormKeyword::Nil},
      {"Item", TFormKeyword::Item},
      {"TRUE", TFormKeyword::True},
      {"null", TFormKeyword::Null},
      {"False", TFormKeyword::False},
      {"object", TFormKeyword::Object},
      {"INLINE", TFormKeyword::Inline},
      {"Inherited", TFormKeyword::Inherited},
      {"ends", TFormKeyword::None},
      {"en", TFormKeyword::None},
      {"nul", TFormKeyword::None},
      {"items", TFormKeyword::None},
      {"objec", TFormKeyword::None},
      {"inherite", TFormKeyword::None},
      {"Left", TFormKeyword::None},
      {"Inlined", TFormKeyword::None},
      {"_nd", TFormKeyword::None},
      {"\xC5nd", TFormKeyword::None},
  };
  // The near misses are one character short or long, or differ only in a first character that is
  // not a letter.
  for (const TCase& c : cases) {
    TFormTextLexer lexer(c.Text);
    lexer.Next();
    EXPECT_EQ(lexer.Token().Keyword, c.Keyword) << c.Text;
  }
}

// A number ends where nothing can continue it; whatever may continue one
// makes it a float, or a fault at its first character.
TEST(FormTextLexer, NumbersEndWhereNothingContinuesThem) {
  struct TCase {
    const char* Text;
    const char* Token;  // kind, value and text of the first token, or the fault
  };
  // The int64 range is asymmetric: the negative limit is accepted while the same digits without a
  // sign are out of range. A fault reports the column of the number's first character, so one
  // leading blank moves it from 1 to 2.
  const TCase cases[] = {
      {"12", "integer 12 '12'"},
      {"  -5 x", "integer -5 '-5'"},
      {"007,", "integer 7 '007'"},
      {"-0)", "integer 0 '-0'"},
      {"12'a'", "integer 12 '12'"},
      {"123456789012345678]", "integer 123456789012345678 '123456789012345678'"},
      {"1234567890123456789", "integer 1234567890123456789 '1234567890123456789'"},
      {"-9223372036854775808", "integer -9223372036854775808 '-9223372036854775808'"},
      {"9223372036854775808", "column 1: integer out of range"},
      {"12.", "float '12.'"},
      {"12e3", "float '12e3'"},
      {"12E-3", "float '12E-3'"},
      {"12S", "float '12S'"},
      {"12d", "float '12d'"},
      {"12c ", "float '12c'"},
      {"12e", "column 1: invalid number"},
      {"12x", "column 1: invalid number"},
      {" 12_", "column 2: invalid number"},
      {"12$", "column 1: invalid number"},
      {"12\xC3", "column 1: invalid number"},
      {"1.5.", "column 1: invalid number"},
  };
  for (const TCase& c : cases) {
    std::string token;
    try {
      TFormTextLexer lexer(c.Text);
      lexer.Next();
      const TFormToken& t = lexer.Token();
      // Only an integer's value is compared; a float is shown just as "float", and any other kind
      // by its enum number.
      token = t.Kind == TTokenKind::Integer ? "integer " + std::to_string(t.Integer)
              : t.Kind == TTokenKind::Float ? std::string("float")
                                            : "kind " + std::to_string(static_cast<int>(t.Kind));
      token += " '" + std::string(t.Text) + "'";
    } catch (const EFormStreamError& error) {
      token = error.Message();
    }
    // A substring match lets a fault message carry the line and other text around the expected
    // "column N: ..." part.
    EXPECT_NE(token.find(c.Token), std::string::npos) << c.Text << "\n  gave: " << token;
  }
}

}  // namespace
}  // namespace migwizard
