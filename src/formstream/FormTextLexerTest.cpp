#include "formstream/FormTextLexer.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

TEST(FormTextLexer, CutsTokensAndKeepsTheirText) {
  TFormTextLexer lexer("Font.Style=[a]\r\n\t-12 3.5d 'x'#39'y' + {0A 0b} item $1F");
  struct TExpected {
    TTokenKind Kind;
    const char* Text;
  };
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
  for (const TExpected& e : expected) {
    lexer.Next();
    EXPECT_EQ(lexer.Token().Kind, e.Kind) << e.Text;
    EXPECT_EQ(lexer.Token().Text, e.Text);
  }
}

TEST(FormTextLexer, StringUnitsAndWideness) {
  TFormTextLexer lexer("'a''b'#10 'caf\xE9' #127 #128");
  lexer.Next();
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
  TFormTextLexer lexer("OBJECT Objects");
  lexer.Next();
  EXPECT_TRUE(IsWord(lexer.Token(), "object"));
  lexer.Next();
  EXPECT_FALSE(IsWord(lexer.Token(), "object"));
}

}  // namespace
}  // namespace migwizard
