#include "forms/FormWalkScanner.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "scanner/PasParser.h"

namespace migwizard {
namespace {

struct TToken {
  int Code;
  std::size_t Offset;
  std::string Text;
  bool Closed;
  bool operator==(const TToken&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TToken& token) {
  return out << token.Code << "@" << token.Offset << " '" << token.Text << "'"
             << (token.Closed ? "" : " open");
}

bool IsWordCode(int code) {
  return code == TokenIdent || (code >= KeywordEnd && code <= KeywordUses);
}

// Every token of the token scanner but blanks and comments, with the codes
// the walk scanner gives.
std::vector<TToken> ScannerTokens(std::string_view text) {
  std::vector<TToken> tokens;
  TPasParser scanner(text);
  for (int code = scanner.GetNext(); code != TokenEnd; code = scanner.GetNext()) {
    if (code == TokenBlank || code == TokenComment)
      continue;
    const bool kept = IsWordCode(code) || code == TokenString || code == SymbolColon;
    const bool closed = code != TokenString || scanner.StringClosed();
    tokens.push_back(
        {kept ? code : TokenSymbol, scanner.PrevPos(), std::string(scanner.Token()), closed});
  }
  return tokens;
}

void ExpectSameTokensReading(std::string_view text, std::mt19937& random,
                             TFormWalkScanner::TBlockReading reading) {
  const std::vector<TToken> expected = ScannerTokens(text);
  TFormWalkScanner walk(text, reading);
  std::size_t next = 0;
  for (;;) {
    const bool everyToken = random() % 2 == 0;
    while (next < expected.size() && !everyToken &&
           !(IsWordCode(expected[next].Code) && expected[next].Code != TokenIdent) &&
           !(expected[next].Code == TokenString && !expected[next].Closed))
      ++next;
    const int code = walk.Next(everyToken);
    if (next == expected.size()) {
      ASSERT_EQ(code, TokenEnd) << text;
      EXPECT_EQ(walk.PrevPos(), text.size());
      return;
    }
    const TToken actual{code, walk.PrevPos(), std::string(walk.Token()),
                        code != TokenString || walk.StringClosed()};
    ASSERT_EQ(actual, expected[next]) << text;
    ++next;
  }
}

// Walks the text asking for every token or only the walk's, by turns the
// random source chooses, and compares each answer with the token scanner's.
// The walk reads its blocks of characters as the processor allows, or by
// comparisons.
void ExpectSameTokens(std::string_view text, std::mt19937& random) {
  for (const auto reading :
       {TFormWalkScanner::TBlockReading::Best, TFormWalkScanner::TBlockReading::Comparisons})
    ExpectSameTokensReading(text, random, reading);
}

TEST(FormWalkScanner, CutsTokensAsTheTokenScanner) {
  std::mt19937 random(1213);
  const std::vector<std::string> cases = {
      "object Query1: TQuery\r\n  SQL.Strings = (\r\n    'select')\r\nend",
      "Object\tA :TB { end } (* item *) // object\r\n inherited X: Y end",
      "'it''s' 'open\r\nend 'x''",
      "12end 1.5e-3item $FFend 3d 1..2 1.e+5 7E+x",
      "  Caption = 'x'\r\n  12$FFend $$end 1$object a$end abcdefghijklmnopqrstuvend end",
      "(end) /x/ :end: item_2 _end END\x80nd é end",
      std::string("a\0end", 5),
      "{ unclosed end",
      "(* unclosed end",
      "// end",
      "'",
      "(",
      "/",
      "$",
      "1e",
      "1.5e"};
  for (const std::string& text : cases)
    ExpectSameTokens(text, random);
  static constexpr std::array<std::string_view, 35> Pieces = {
      "object", "end", "item", "inherited", "inline", "uses", "OBJECT", "x1",   "_a",
      "12",     "1.5", "1e",   "$FF",       "3d",     "'",    "''",     "'ab'", "{",
      "}",      "(*",  "*)",   "(",         "*",      "/",    ":",      "=",    "\r\n",
      "\n",     " ",   "\x80", "e",         "+",      "-",    ".",      "$"};
  // Short texts, and long ones whose tokens cross the blocks of characters
  // the walk reads at once.
  for (const unsigned maxPieces : {30u, 400u}) {
    for (int i = 0; i < 2000; ++i) {
      std::string text;
      const unsigned count = random() % maxPieces;
      for (unsigned k = 0; k < count; ++k)
        text += Pieces[random() % Pieces.size()];
      ExpectSameTokens(text, random);
    }
  }
}

TEST(FormWalkScanner, GoesOnFromAnOffset) {
  const std::string text = "object A: T end item";
  TFormWalkScanner walk(text);
  walk.SetPosition(12);
  EXPECT_EQ(walk.Next(false), KeywordEnd);
  EXPECT_EQ(walk.PrevPos(), 12u);
  EXPECT_EQ(walk.Next(true), KeywordItem);
  EXPECT_EQ(walk.Next(true), TokenEnd);
}

}  // namespace
}  // namespace migwizard
