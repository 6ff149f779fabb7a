#include "scanner/PasParser.h"

#include <array>
#include <iterator>
#include <string>

namespace migwizard {

namespace {

struct TPasParserTables {
  TStringList SymbolTable;
  TStringList KeywordTable;
  std::bitset<256> SymbolChars;
};

TPasParserTables BuildTables() {
  TPasParserTables tables;
  // The symbols in code order: "!" is 1, the grave accent 27.
  const std::string_view symbols = "!\"#%&'()*+,-./:;<=>?@[\\]^_`";
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    tables.SymbolTable.AddInt(std::string(1, symbols[i]), static_cast<int>(i) + 1);
  }
  tables.SymbolTable.SetSorted(true);
  for (int i = 0; i < tables.SymbolTable.Count(); ++i) {
    tables.SymbolChars.set(static_cast<unsigned char>(tables.SymbolTable[i][0]));
  }
  const char* const keywords[] = {"END", "INHERITED", "INLINE", "ITEM", "OBJECT", "USES"};
  for (int i = 0; i < static_cast<int>(std::size(keywords)); ++i)
    tables.KeywordTable.AddInt(keywords[i], KeywordEnd + i);
  tables.KeywordTable.SetSorted(true);
  return tables;
}

const TPasParserTables& Tables() {
  static const TPasParserTables tables = BuildTables();
  return tables;
}

}  // namespace

const TStringList& SymbolTable() {
  return Tables().SymbolTable;
}
const TStringList& KeywordTable() {
  return Tables().KeywordTable;
}
const std::bitset<256>& SymbolChars() {
  return Tables().SymbolChars;
}

void InitPasParserTables() {
  Tables();
}

TPasParser::TPasParser(std::string_view text) : TParser(text) {
  const TPasParserTables& tables = Tables();
  SetSymbolTable(&tables.SymbolTable, tables.SymbolChars);
  SetKeywordTable(&tables.KeywordTable);
  SetComment("{", "}");
  SetAltComment("(*", "*)");
  SetLineComment("//");
  SetOptions(poReturnBlanks | poReturnComments);
  SetKeepQuotes(true);
  FStockVersion = SettingsVersion();
}

void TPasParser::InitParser() {
  if (SettingsVersion() != FStockVersion) {
    TParser::InitParser();
    return;
  }
  SetLookupTables(StockTables(LetterSet()));
}

const TPasParser::TLookupTables& TPasParser::StockTables(TLetterSet letters) {
  static const std::array<TLookupTables, 3> stock = [] {
    std::array<TLookupTables, 3> tables;
    for (const TLetterSet set : {TLetterSet::HighBytes, TLetterSet::Ansi, TLetterSet::Utf8}) {
      TPasParser parser{std::string_view()};
      parser.SetLetterSet(set);
      parser.TParser::InitParser();
      tables[static_cast<std::size_t>(set)] = parser.LookupTables();
    }
    return tables;
  }();
  return stock[static_cast<std::size_t>(letters)];
}

bool TPasParser::IsSymbolChar(unsigned char c) const {
  return (c >= '!' && c <= '/' && c != '$') || (c >= ':' && c <= '@') || (c >= '[' && c <= '^') ||
         c == '`' || (c >= '{' && c <= '~');
}

bool TPasParser::IsNumberChar(unsigned char c) const {
  return c == '$' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool TPasParser::IsStringQuote(unsigned char c) const {
  return c == '\'';
}

}  // namespace migwizard
