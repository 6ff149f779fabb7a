#include "scanner/PasParser.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace migwizard {
namespace {

using TTokens = std::vector<std::pair<int, std::string>>;

TTokens ScanAll(std::string_view text, bool keepQuotes = true) {
  TPasParser parser(text);
  parser.SetKeepQuotes(keepQuotes);
  TTokens tokens;
  std::string lexem;
  while (int code = parser.GetNext(lexem))
    tokens.emplace_back(code, lexem);
  return tokens;
}

// Scans `text` and checks the round-trip promise: tokens are non-empty,
// follow each other without gaps (PrevPos is the running offset), and
// joined give the text back.
void ExpectRoundTrip(std::string_view text) {
  TPasParser parser(text);
  std::string lexem = "stale";
  std::string joined;
  int code;
  while ((code = parser.GetNext(lexem)) != TokenEnd) {
    ASSERT_FALSE(lexem.empty()) << "code " << code << " at " << parser.PrevPos();
    ASSERT_EQ(parser.PrevPos(), joined.size());
    joined += lexem;
  }
  EXPECT_TRUE(lexem.empty());
  EXPECT_EQ(parser.PrevPos(), text.size());
  EXPECT_EQ(joined, text);
}

struct TTokenCase {
  const char* Name;
  std::string Text;
  TTokens Expected;
};

TEST(PasParserTest, TokenCases) {
  const std::vector<TTokenCase> cases = {
      {"empty text", "", {}},
      {"uses clause",
       "uses DBTables;",
       {{KeywordUses, "uses"},
        {TokenBlank, " "},
        {TokenIdent, "DBTables"},
        {SymbolSemicolon, ";"}}},
      {"keywords in any case keep their letters",
       "object OBJECT Object End inherited INLINE Item",
       {{KeywordObject, "object"},
        {TokenBlank, " "},
        {KeywordObject, "OBJECT"},
        {TokenBlank, " "},
        {KeywordObject, "Object"},
        {TokenBlank, " "},
        {KeywordEnd, "End"},
        {TokenBlank, " "},
        {KeywordInherited, "inherited"},
        {TokenBlank, " "},
        {KeywordInline, "INLINE"},
        {TokenBlank, " "},
        {KeywordItem, "Item"}}},
      {"words that merely start like a keyword",
       "Ending uses_ Objects",
       {{TokenIdent, "Ending"},
        {TokenBlank, " "},
        {TokenIdent, "uses_"},
        {TokenBlank, " "},
        {TokenIdent, "Objects"}}},
      {"type names are whole identifiers",
       "TwwQuery EDBEngineError My_TQuery _TTable Query1",
       {{TokenIdent, "TwwQuery"},
        {TokenBlank, " "},
        {TokenIdent, "EDBEngineError"},
        {TokenBlank, " "},
        {TokenIdent, "My_TQuery"},
        {TokenBlank, " "},
        {TokenIdent, "_TTable"},
        {TokenBlank, " "},
        {TokenIdent, "Query1"}}},
      {"qualified name",
       "DBTables.TQuery",
       {{TokenIdent, "DBTables"}, {SymbolPeriod, "."}, {TokenIdent, "TQuery"}}},
      {"resource directive", "{$R *.dfm}", {{TokenComment, "{$R *.dfm}"}}},
      {"string with a type name inside", "'select TQuery'", {{TokenString, "'select TQuery'"}}},
      {"doubled apostrophes stay inside one string",
       "'It''s'+''''",
       {{TokenString, "'It''s'"}, {SymbolPlus, "+"}, {TokenString, "''''"}}},
      {"line comment stops before the line break",
       "// uses TQuery\r\nx",
       {{TokenComment, "// uses TQuery"}, {TokenBlank, "\r\n"}, {TokenIdent, "x"}}},
      {"paren-star comment",
       "(* TQuery; *)(x)",
       {{TokenComment, "(* TQuery; *)"},
        {SymbolLeftParen, "("},
        {TokenIdent, "x"},
        {SymbolRightParen, ")"}}},
      {"a lone slash and a lone brace are symbols",
       "a/b}",
       {{TokenIdent, "a"}, {SymbolSlash, "/"}, {TokenIdent, "b"}, {TokenSymbol, "}"}}},
      {"binary property data is one comment",
       "Data = {\r\n  0A0B0C\r\n  0D0E}",
       {{TokenIdent, "Data"},
        {TokenBlank, " "},
        {SymbolEquals, "="},
        {TokenBlank, " "},
        {TokenComment, "{\r\n  0A0B0C\r\n  0D0E}"}}},
      {"unterminated comment runs to the end",
       "x { TQuery; end",
       {{TokenIdent, "x"}, {TokenBlank, " "}, {TokenComment, "{ TQuery; end"}}},
      {"paren-star opener is not its own closer", "(*) TQuery", {{TokenComment, "(*) TQuery"}}},
      {"unterminated string ends at its line end",
       "s := 'TQuery;\r\nend",
       {{TokenIdent, "s"},
        {TokenBlank, " "},
        {SymbolColon, ":"},
        {SymbolEquals, "="},
        {TokenBlank, " "},
        {TokenString, "'TQuery;"},
        {TokenBlank, "\r\n"},
        {KeywordEnd, "end"}}},
      {"unterminated string at a lone LF or CR",
       "'a\nb'c\r'",
       {{TokenString, "'a"},
        {TokenBlank, "\n"},
        {TokenIdent, "b"},
        {TokenString, "'c"},
        {TokenBlank, "\r"},
        {TokenString, "'"}}},
      {"numbers",
       "$FF 1.5e3 2E-4 1..2",
       {{TokenNumber, "$FF"},
        {TokenBlank, " "},
        {TokenNumber, "1.5e3"},
        {TokenBlank, " "},
        {TokenNumber, "2E-4"},
        {TokenBlank, " "},
        {TokenNumber, "1"},
        {SymbolPeriod, "."},
        {SymbolPeriod, "."},
        {TokenNumber, "2"}}},
      {"character codes",
       "#13#10'a'",
       {{SymbolHash, "#"},
        {TokenNumber, "13"},
        {SymbolHash, "#"},
        {TokenNumber, "10"},
        {TokenString, "'a'"}}},
      {"symbols without an entry and other characters",
       std::string("|~\0\x7f", 4),
       {{TokenSymbol, "|"},
        {TokenSymbol, "~"},
        {TokenChar, std::string(1, '\0')},
        {TokenChar, "\x7f"}}},
      {"bytes above 0x7F belong to the word",
       "Caf\xC3\xA9TQuery \xE9TQuery",
       {{TokenIdent, "Caf\xC3\xA9TQuery"}, {TokenBlank, " "}, {TokenIdent, "\xE9TQuery"}}},
      {"blank run with control characters",
       " \t\r\n\f x",
       {{TokenBlank, " \t\r\n\f "}, {TokenIdent, "x"}}},
  };
  for (const TTokenCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ScanAll(c.Text), c.Expected);
    ExpectRoundTrip(c.Text);
  }
}

TEST(PasParserTest, EverySymbolOfTheTableScansAsItsCode) {
  const TStringList& symbols = SymbolTable();
  ASSERT_EQ(symbols.Count(), 27);
  EXPECT_EQ(SymbolChars().count(), 27u);
  for (int i = 0; i < symbols.Count(); ++i) {
    const std::string& symbol = symbols[i];
    EXPECT_TRUE(SymbolChars().test(static_cast<unsigned char>(symbol[0]))) << symbol;
    if (symbol == "'" || symbol == "_")
      continue;  // a string and an identifier
    EXPECT_EQ(ScanAll(symbol), (TTokens{{symbols.Integers(i), symbol}})) << symbol;
  }
  for (char c : std::string("${|}~"))
    EXPECT_FALSE(SymbolChars().test(c)) << c;
  int index = 0;
  ASSERT_TRUE(SymbolTable().Find("`", index));
  EXPECT_EQ(SymbolTable().Integers(index), 27);
  ASSERT_TRUE(KeywordTable().Find("uses", index));
  EXPECT_EQ(KeywordTable().Integers(index), KeywordUses);
}

// Texts built from the pieces that open and close tokens, in random order,
// so that unterminated and nested delimiters meet every other kind.
TEST(PasParserTest, RoundTripOfRandomTexts) {
  const std::vector<std::string> pieces = {
      "{",      "}",         "(*",    "*)", "(",  "*", ")",    "/",    "//",      "'",
      "''",     "\r",        "\n",    " ",  "$",  "1", ".",    "e",    "-",       "_",
      "Ab",     "object",    "end",   "#",  "|",  "~", "\xC3", "\xA9", "\xFF",    "\t",
      "TQuery", "DBTables;", "uses ", "=",  "\"", "@", "`",    "^",    "\x7F\x01"};
  std::mt19937 random(20240517);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i)
      text += pieces[random() % pieces.size()];
    text.push_back(static_cast<char>(random() % 256));
    SCOPED_TRACE(text);
    ExpectRoundTrip(text);
    if (HasFatalFailure())
      return;
  }
}

TEST(PasParserTest, RoundTripOfAUnitAndAForm) {
  ExpectRoundTrip(
      "unit Main;\r\n\r\n{$R *.DFM}\r\ninterface\r\nuses\r\n  Forms, DBTables;\r\n"
      "type\r\n  TForm1 = class(TForm)\r\n    Database1: TDatabase; // the connection\r\n"
      "    Query1: TQuery; (* the query *)\r\n  end;\r\nconst S = 'It''s'#13#10'ok';\r\n"
      "implementation\r\nend.\r\n");
  ExpectRoundTrip(
      "object Form1: TForm1\r\n  Left = 192\r\n  Caption = 'Form1'\r\n  Font.Height = -11\r\n"
      "  object Query1: TQuery\r\n    SQL.Strings = (\r\n      'select * from t')\r\n"
      "    Params = <\r\n      item\r\n        DataType = ftInteger\r\n      end>\r\n"
      "    Data = {\r\n      0A0B0C0D}\r\n    Ratio = 1.5E-3\r\n  end\r\nend\r\n");
}

TEST(PasParserTest, EndTokenLeavesLexemEmpty) {
  TPasParser parser("x");
  std::string lexem;
  EXPECT_EQ(parser.GetNext(lexem), TokenIdent);
  lexem = "left over";
  EXPECT_EQ(parser.GetNext(lexem), TokenEnd);
  EXPECT_EQ(lexem, "");
  EXPECT_EQ(parser.PrevPos(), 1u);
  EXPECT_EQ(parser.GetNext(lexem), TokenEnd);
}

TEST(PasParserTest, SetTextInTheMiddleOfAScan) {
  const std::string first = "object Form1: TForm1";
  const std::string second = "  end;";
  TPasParser parser(first);
  std::string lexem;
  parser.GetNext(lexem);
  parser.GetNext(lexem);
  parser.GetNext(lexem);
  EXPECT_EQ(parser.PrevPos(), 7u);
  parser.SetText(second);
  EXPECT_EQ(parser.GetNext(lexem), TokenBlank);
  EXPECT_EQ(lexem, "  ");
  EXPECT_EQ(parser.PrevPos(), 0u);
  EXPECT_EQ(parser.GetNext(lexem), KeywordEnd);
  EXPECT_EQ(parser.PrevPos(), 2u);
}

TEST(PasParserTest, SetPositionContinuesTheSameText) {
  const std::string text = "object A: TQuery end object B: TTable end";
  TPasParser parser(text);
  parser.SetPosition(text.find("object B"));
  std::string lexem;
  EXPECT_EQ(parser.GetNext(lexem), KeywordObject);
  EXPECT_EQ(parser.PrevPos(), 21u);
  parser.SetPosition(text.size());
  EXPECT_EQ(parser.GetNext(lexem), TokenEnd);
  EXPECT_THROW(parser.SetPosition(text.size() + 1), EAssertionFailed);
}

// Scanners share their lookup tables while their settings are the stock
// ones; a scanner whose settings changed must not use the shared tables.
TEST(PasParserTest, ChangedSettingsAreHonoured) {
  const std::string text = "(*x*){y}";
  TPasParser stock(text);
  TPasParser changed(text);
  changed.SetAltComment("", "");
  changed.SetComment("", "");
  std::string lexem;
  EXPECT_EQ(stock.GetNext(lexem), TokenComment);
  EXPECT_EQ(changed.GetNext(lexem), SymbolLeftParen);
  EXPECT_EQ(stock.GetNext(lexem), TokenComment);
  TPasParser later(text);
  EXPECT_EQ(ScanAll(text), (TTokens{{TokenComment, "(*x*)"}, {TokenComment, "{y}"}}));
  EXPECT_EQ(later.GetNext(lexem), TokenComment);
}

TEST(PasParserTest, KeepQuotesOffGivesTheStringValue) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"'MyAlias'", "MyAlias"}, {"''", ""},           {"'It''s'", "It's"}, {"''''", "'"},
      {"'open", "open"},        {"'open''", "open'"},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ScanAll(text, false), (TTokens{{TokenString, value}})) << text;
  }
  EXPECT_EQ(ScanAll("'select TQuery'", false), (TTokens{{TokenString, "select TQuery"}}));
}

// A string without its closing quote is told apart from a closed one; with
// plain quotes (the text of a comment) an apostrophe is an ordinary symbol.
TEST(PasParserTest, UnclosedStringsAndPlainQuotes) {
  TPasParser parser("'ok' 'open\n");
  EXPECT_EQ(parser.GetNext(), TokenString);
  EXPECT_TRUE(parser.StringClosed());
  parser.GetNext();
  EXPECT_EQ(parser.GetNext(), TokenString);
  EXPECT_FALSE(parser.StringClosed());

  TPasParser comment("Don't use TTable");
  comment.SetOptions(comment.Options() | poPlainQuotes);
  std::vector<std::string> idents;
  for (int code = comment.GetNext(); code != TokenEnd; code = comment.GetNext()) {
    if (code == TokenIdent)
      idents.emplace_back(comment.Token());
  }
  EXPECT_EQ(idents, (std::vector<std::string>{"Don", "t", "use", "TTable"}));
}

}  // namespace
}  // namespace migwizard
