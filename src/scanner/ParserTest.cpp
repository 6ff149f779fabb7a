#include "scanner/Parser.h"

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
  while (int code = parser.GetNext(lexem))
    tokens.emplace_back(code, lexem);
  return tokens;
}

TEST(ParserTest, SkipsBlanksAndCommentsUnlessAsked) {
  const std::string text = "a { note } b // rest\n'c'";
  TParser parser(text);
  parser.SetComment("{", "}");
  parser.SetLineComment("//");
  EXPECT_EQ(ScanAll(parser), (TTokens{{TokenIdent, "a"}, {TokenIdent, "b"}, {TokenString, "'c'"}}));

  parser.SetText(text);
  parser.SetOptions(poReturnComments);
  EXPECT_EQ(ScanAll(parser), (TTokens{{TokenIdent, "a"},
                                      {TokenComment, "{ note }"},
                                      {TokenIdent, "b"},
                                      {TokenComment, "// rest"},
                                      {TokenString, "'c'"}}));
}

TEST(ParserTest, WithoutTablesSymbolsAndKeywordsAreGeneric) {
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

TEST(ParserTest, SubclassTestsDecideTheCharacterClasses) {
  THashBlankParser parser("a#_b");
  parser.SetOptions(poReturnBlanks);
  EXPECT_EQ(ScanAll(parser),
            (TTokens{{TokenIdent, "a"}, {TokenBlank, "#"}, {TokenSymbol, "_"}, {TokenIdent, "b"}}));
}

TEST(ParserTest, SettingsChangedMidScanTakeEffect) {
  TParser parser("x <a> <b>");
  parser.SetOptions(poReturnComments);
  std::string lexem;
  EXPECT_EQ(parser.GetNext(lexem), TokenIdent);
  EXPECT_EQ(parser.GetNext(lexem), TokenSymbol);
  parser.SetComment("<", ">");
  parser.SetPosition(parser.PrevPos());
  EXPECT_EQ(parser.GetNext(lexem), TokenComment);
  EXPECT_EQ(lexem, "<a>");
}

struct TLetterCase {
  TLetterSet Letters;
  std::string Text;
  TTokens Tokens;
};

// Above ASCII a letter goes on a word and any other character (punctuation,
// quotes, dashes, spaces, symbols) ends it; UTF-8 characters are read whole.
TEST(ParserTest, TheLetterSetTellsWhereAWordEnds) {
  const TLetterCase cases[] = {
      // U+2019 right single quotation mark, U+00AB/U+00BB guillemets.
      {TLetterSet::Utf8,
       "TQuery\xE2\x80\x99s \xC2\xABTTable\xC2\xBB",
       {{TokenIdent, "TQuery"},
        {TokenChar, "\xE2\x80\x99"},
        {TokenIdent, "s"},
        {TokenChar, "\xC2\xAB"},
        {TokenIdent, "TTable"},
        {TokenChar, "\xC2\xBB"}}},
      // Letters go on and start words; U+00A0 no-break space, U+2014 em
      // dash, U+20AC euro sign, U+1F600 an emoji end them.
      {TLetterSet::Utf8,
       "\xC3\xA9t\xC3\xA9\xC2\xA0"
       "a\xE2\x80\x94\xD0\x96_1\xE2\x82\xAC\xF0\x9F\x98\x80",
       {{TokenIdent, "\xC3\xA9t\xC3\xA9"},
        {TokenChar, "\xC2\xA0"},
        {TokenIdent, "a"},
        {TokenChar, "\xE2\x80\x94"},
        {TokenIdent, "\xD0\x96_1"},
        {TokenChar, "\xE2\x82\xAC"},
        {TokenChar, "\xF0\x9F\x98\x80"}}},
      // A byte that starts no character stays in its word.
      {TLetterSet::Utf8, "a\x80\xE2\x80 b", {{TokenIdent, "a\x80\xE2\x80"}, {TokenIdent, "b"}}},
      // Windows-1252: 92 right quote, AB/BB guillemets, A0 no-break space,
      // E9 and 8A letters.
      {TLetterSet::Ansi,
       "TQuery\x92s \xABTTable\xBB\xA0\xE9t\x8A",
       {{TokenIdent, "TQuery"},
        {TokenChar, "\x92"},
        {TokenIdent, "s"},
        {TokenChar, "\xAB"},
        {TokenIdent, "TTable"},
        {TokenChar, "\xBB"},
        {TokenChar, "\xA0"},
        {TokenIdent, "\xE9t\x8A"}}},
      // Unknown encoding: every byte above 0x7F is a letter.
      {TLetterSet::HighBytes,
       "TQuery\x92s \xABT",
       {{TokenIdent, "TQuery\x92s"}, {TokenIdent, "\xABT"}}},
  };
  for (const TLetterCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TParser parser(c.Text);
    parser.SetLetterSet(c.Letters);
    EXPECT_EQ(ScanAll(parser), c.Tokens);
  }
}

TEST(ParserTest, MalformedTablesAreProgrammingErrors) {
  TParser parser("x");
  TStringList symbols;
  symbols.AddInt(":=", 1);
  std::bitset<256> chars;
  chars.set(':');
  parser.SetSymbolTable(&symbols, chars);
  std::string lexem;
  EXPECT_THROW(parser.GetNext(lexem), EAssertionFailed);

  TStringList unsorted;
  EXPECT_THROW(parser.SetKeywordTable(&unsorted), EAssertionFailed);
  EXPECT_THROW(parser.SetComment("{", ""), EAssertionFailed);
}

}  // namespace
}  // namespace migwizard
