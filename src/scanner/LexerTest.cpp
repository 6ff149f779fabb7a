/*
 * Tests TParser through GetNext: which tokens the options skip or return, generic tokens when
 * there are no tables, overridden character tests, settings changed between tokens, and malformed
 * tables raising EAssertionFailed.
 */
#include "scanner/Lexer.h"

#include <gtest/gtest.h>

#include <bitset>

#include "rtl/Exceptions.h"

#include <string>
#include <utility>
#include <vector>

namespace migwizard {
namespace {

using TTokens = std::vector<std::pair<int, std::string>>;

TTokens ScanAll(TParser& parser) {
  TTokens tokens;
  std::string lexem;
  // TokenEnd is 0, so the loop stops at the end without recording it.
  while (int code = parser.GetNext(lexem))
    tokens.emplace_back(code, lexem);
  return tokens;
}

TEST(LexerTest, SkipsBlanksAndCommentsUnlessAsked) {
  const std::string text = "a { note } b // rest\n'c'";
  TParser parser(text);
  parser.SetComment("{", "}");
  parser.SetLineComment("//");
  // Blanks and both comment kinds are skipped by default, and the string keeps its quotes because
  // KeepQuotes starts on.
  EXPECT_EQ(ScanAll(parser), (TTokens{{TokenIdent, "a"}, {TokenIdent, "b"}, {TokenString, "'c'"}}));

  parser.SetText(text);
  parser.SetOptions(poReturnComments);
  EXPECT_EQ(ScanAll(parser), (TTokens{{TokenIdent, "a"},
                                      {TokenComment, "{ note }"},
                                      {TokenIdent, "b"},
                                      {TokenComment, "// rest"},
                                      {TokenString, "'c'"}}));
}

TEST(LexerTest, WithoutTablesSymbolsAndKeywordsAreGeneric) {
  TParser parser("end;\"x\"");
  parser.SetOptions(poReturnBlanks | poReturnComments);
  EXPECT_EQ(ScanAll(parser),
            (TTokens{{TokenIdent, "end"}, {TokenSymbol, ";"}, {TokenString, "\"x\""}}));
}

// A lexer that reads "#" as a blank and "_" as a symbol.
class THashBlankParser : public TParser {
 public:
  using TParser::TParser;
  bool IsBlank(unsigned char c) const override { return c == '#' || TParser::IsBlank(c); }
  bool IsIdentChar(unsigned char c) const override { return c != '_' && TParser::IsIdentChar(c); }
};

TEST(LexerTest, SubclassTestsDecideTheCharacterClasses) {
  // The lookup tables are built from these overrides at the first GetNext. '#' is tested as a
  // blank before it is tested as a symbol, and '_' ends "a" and then scans as a symbol.
  THashBlankParser parser("a#_b");
  parser.SetOptions(poReturnBlanks);
  EXPECT_EQ(ScanAll(parser),
            (TTokens{{TokenIdent, "a"}, {TokenBlank, "#"}, {TokenSymbol, "_"}, {TokenIdent, "b"}}));
}

TEST(LexerTest, SettingsChangedMidScanTakeEffect) {
  TParser parser("x <a> <b>");
  parser.SetOptions(poReturnComments);
  std::string lexem;
  EXPECT_EQ(parser.GetNext(lexem), TokenIdent);
  EXPECT_EQ(parser.GetNext(lexem), TokenSymbol);
  // The new delimiters mark the lookup tables stale. Rewinding to the '<' token makes the next
  // GetNext rebuild them and read "<a>" as one comment.
  parser.SetComment("<", ">");
  parser.SetPosition(parser.PrevPos());
  EXPECT_EQ(parser.GetNext(lexem), TokenComment);
  EXPECT_EQ(lexem, "<a>");
}

TEST(LexerTest, MalformedTablesAreProgrammingErrors) {
  TParser parser("x");
  TStringList symbols;
  symbols.AddInt(":=", 1);
  std::bitset<256> chars;
  chars.set(':');
  parser.SetSymbolTable(&symbols, chars);
  std::string lexem;
  // The symbol table is checked only when the lookup tables are built at the first GetNext, and
  // ":=" is longer than one character.
  EXPECT_THROW(parser.GetNext(lexem), EAssertionFailed);

  TStringList unsorted;
  EXPECT_THROW(parser.SetKeywordTable(&unsorted), EAssertionFailed);
  EXPECT_THROW(parser.SetComment("{", ""), EAssertionFailed);
}

}  // namespace
}  // namespace migwizard
