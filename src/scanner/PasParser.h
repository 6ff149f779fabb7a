// TPasParser: the token scanner for Pascal unit source and form text.
//
// It hands out every character of its text in some token, blanks, line
// breaks and comments included, so that the texts of all tokens joined give
// the text back unchanged (with KeepQuotes on, the default). Rewriters rely
// on that: they write every token back and change only the ones they mean
// to change.
//
// Comments are "{ ... }", "(* ... *)" and "// ..." (to the end of the line);
// compiler directives such as {$R *.dfm} and the binary data of a form
// property are comments too. Identifiers begin with a letter or "_" and go
// on with letters, digits and "_". Keywords are recognised without regard
// to case; a token's text is always the text as written.
//
// Like its lexer, the scanner does not copy its text: the caller keeps the
// text alive while the scanner is used.
#pragma once

#include <bitset>
#include <string_view>

#include "rtl/StringList.h"
#include "scanner/Parser.h"

namespace migwizard {

// Codes of the symbols the rewriters look for; every entry of SymbolTable()
// scans as its own code (1 to 27).
constexpr int SymbolHash = 3;           // #
constexpr int SymbolLeftParen = 7;      // (
constexpr int SymbolRightParen = 8;     // )
constexpr int SymbolPlus = 10;          // +
constexpr int SymbolComma = 11;         // ,
constexpr int SymbolMinus = 12;         // -
constexpr int SymbolPeriod = 13;        // .
constexpr int SymbolSlash = 14;         // /
constexpr int SymbolColon = 15;         // :
constexpr int SymbolSemicolon = 16;     // ;
constexpr int SymbolLess = 17;          // <
constexpr int SymbolEquals = 18;        // =
constexpr int SymbolGreater = 19;       // >
constexpr int SymbolLeftBracket = 22;   // [
constexpr int SymbolRightBracket = 24;  // ]

// Codes of the keywords.
constexpr int KeywordEnd = 28;
constexpr int KeywordInherited = 29;
constexpr int KeywordInline = 30;
constexpr int KeywordItem = 31;
constexpr int KeywordObject = 32;
constexpr int KeywordUses = 33;

// The tables shared by all scanners, built once and only read afterwards:
// the 27 one-character symbols, the six keywords (upper case), both sorted
// with the code as each entry's integer, and the set of symbol characters.
const TStringList& SymbolTable();
const TStringList& KeywordTable();
const std::bitset<256>& SymbolChars();

// Builds the shared tables. The product's start-up calls it; a scanner
// created before that builds them itself (thread-safe), so calling it is
// never required for correctness. The tables live until the library is
// unloaded.
void InitPasParserTables();

class TPasParser final : public TParser {
 public:
  // A scanner over `text` (not copied), before its first token, returning
  // blanks and comments as tokens, with KeepQuotes on.
  explicit TPasParser(std::string_view text);

  // "!" to "/", ":" to "@", "[" to "^", "`" and "{" to "~", but not "$" or "_".
  bool IsSymbolChar(unsigned char c) const override;
  // "$", "0" to "9", "A" to "F" and "a" to "f".
  bool IsNumberChar(unsigned char c) const override;
  // The apostrophe only.
  bool IsStringQuote(unsigned char c) const override;

 protected:
  // Every scanner with the settings of the constructor and a given letter
  // set has the same lookup tables: they are built once per letter set and
  // copied, which keeps a scanner over a short text (a single comment) cheap.
  void InitParser() override;

 private:
  static const TLookupTables& StockTables(TLetterSet letters);

  unsigned FStockVersion = 0;
};

}  // namespace migwizard
