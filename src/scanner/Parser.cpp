#include "scanner/Parser.h"

#include <algorithm>
#include <cstring>

#include "rtl/Exceptions.h"
#include "rtl/Letters.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

bool StartsWith(std::string_view text, std::size_t pos, const std::string& prefix) {
  return !prefix.empty() && text.compare(pos, prefix.size(), prefix) == 0;
}

}  // namespace

TParser::TParser(std::string_view text) : FText(text) {}

void TParser::SetText(std::string_view text) {
  FText = text;
  FPos = 0;
  FTokenStart = 0;
}

void TParser::SetPosition(std::size_t offset) {
  Assert(offset <= FText.size(), "scanner position beyond the end of the text");
  FPos = offset;
  FTokenStart = offset;
}

// The letter set is not counted in the settings' version: a subclass that
// keeps lookup tables per letter set reads it from LetterSet().
void TParser::SetLetterSet(TLetterSet letters) {
  if (letters == FLetterSet)
    return;
  FLetterSet = letters;
  FReady = false;
}

void TParser::SetComment(std::string begin, std::string end) {
  Assert(begin.empty() || !end.empty(), "a block comment needs an end delimiter");
  FCommentBegin = std::move(begin);
  FCommentEnd = std::move(end);
  SettingsChanged();
}

void TParser::SetAltComment(std::string begin, std::string end) {
  Assert(begin.empty() || !end.empty(), "a block comment needs an end delimiter");
  FAltCommentBegin = std::move(begin);
  FAltCommentEnd = std::move(end);
  SettingsChanged();
}

void TParser::SetLineComment(std::string begin) {
  FLineComment = std::move(begin);
  SettingsChanged();
}

void TParser::SetSymbolTable(const TStringList* table, const std::bitset<256>& symbolChars) {
  FSymbolTable = table;
  FSymbolChars = table ? symbolChars : std::bitset<256>();
  SettingsChanged();
}

void TParser::SetKeywordTable(const TStringList* table) {
  Assert(!table || table->Sorted(), "the keyword table must be sorted");
  FKeywordTable = table;
  SettingsChanged();
}

// Blanks are the space and the control characters; NUL is not a blank.
bool TParser::IsBlank(unsigned char c) const {
  return c >= 1 && c <= ' ';
}

bool TParser::IsSymbolChar(unsigned char c) const {
  return c != 0 && c < 0x80 && std::strchr("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", c) != nullptr;
}

// With the HighBytes set every byte above 0x7F counts as a letter: a letter
// of the 8-bit code page or a piece of a UTF-8 sequence. Either way it
// belongs to the word it stands in, so an ASCII part of such a word is never
// taken for a name. The other sets tell letters from the rest.
bool TParser::IsAlpha(unsigned char c) const {
  if (c < 0x80)
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  switch (FLetterSet) {
    case TLetterSet::Ansi:
      return IsCharAlphaA(c);
    case TLetterSet::Utf8:
      return false;
    case TLetterSet::HighBytes:
    default:
      return true;
  }
}

bool TParser::IsIdentChar(unsigned char c) const {
  return IsAlpha(c) || IsDigit(c) || c == '_';
}

bool TParser::IsNumberChar(unsigned char c) const {
  return IsDigit(c);
}

bool TParser::IsStringQuote(unsigned char c) const {
  return c == '\'' || c == '"';
}

void TParser::SettingsChanged() {
  ++FSettingsVersion;
  FReady = false;
}

void TParser::SetLookupTables(const TLookupTables& tables) {
  FLookup = tables;
  FReady = true;
}

void TParser::InitParser() {
  InitCharClasses();
  InitSymbolCodes();
  InitKeywordFilter();
  FReady = true;
}

void TParser::InitCharClasses() {
  FLookup.Wide = false;
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<unsigned char>(i);
    std::uint8_t cls = 0;
    if (IsBlank(c))
      cls |= ccBlank;
    if (IsIdentChar(c))
      cls |= ccIdent;
    if (IsIdentChar(c) && !IsDigit(c))
      cls |= ccIdentStart;
    if (IsNumberChar(c))
      cls |= ccNumber;
    if (IsStringQuote(c))
      cls |= ccQuote;
    if (IsSymbolChar(c))
      cls |= ccSymbol;
    if (FLetterSet == TLetterSet::Utf8 && c >= 0x80 && !(cls & ccIdent))
      cls |= ccWide;
    FLookup.Wide = FLookup.Wide || (cls & ccWide);
    FLookup.CharClass[i] = cls;
  }
  for (const std::string* opener : {&FCommentBegin, &FAltCommentBegin, &FLineComment}) {
    if (!opener->empty())
      FLookup.CharClass[static_cast<unsigned char>((*opener)[0])] |= ccCommentStart;
  }
}

void TParser::InitSymbolCodes() {
  FLookup.SymbolCode.fill(0);
  if (!FSymbolTable)
    return;
  for (int i = 0; i < FSymbolTable->Count(); ++i) {
    const std::string& symbol = FSymbolTable->Strings(i);
    Assert(symbol.size() == 1, "a symbol must be one character: \"" + symbol + "\"");
    const int code = FSymbolTable->Integers(i);
    Assert(code > 0, "a symbol code must be positive");
    const auto c = static_cast<unsigned char>(symbol[0]);
    if (FSymbolChars.test(c))
      FLookup.SymbolCode[c] = code;
  }
}

// A cheap filter in front of the keyword table: only identifiers of a
// keyword's length that begin with a keyword's first letter are looked up.
void TParser::InitKeywordFilter() {
  FLookup.KeywordFirst.reset();
  FLookup.KeywordMin = 1;
  FLookup.KeywordMax = 0;
  if (!FKeywordTable || FKeywordTable->Empty())
    return;
  FLookup.KeywordMin = std::string::npos;
  for (int i = 0; i < FKeywordTable->Count(); ++i) {
    const std::string& keyword = FKeywordTable->Strings(i);
    Assert(!keyword.empty(), "a keyword must not be empty");
    FLookup.KeywordMin = std::min(FLookup.KeywordMin, keyword.size());
    FLookup.KeywordMax = std::max(FLookup.KeywordMax, keyword.size());
    FLookup.KeywordFirst.set(static_cast<unsigned char>(UpCaseChar(keyword[0])));
    FLookup.KeywordFirst.set(static_cast<unsigned char>(LowCaseChar(keyword[0])));
  }
  InitShortKeywords();
}

// Copies a table of a few short keywords into the lookup; a larger one stays
// searched where it is.
void TParser::InitShortKeywords() {
  FLookup.ShortKeywordCount = 0;
  const std::size_t count = static_cast<std::size_t>(FKeywordTable->Count());
  if (count > FLookup.ShortKeywords.size() ||
      FLookup.KeywordMax > std::tuple_size_v<decltype(TLookupTables::TShortKeyword::Upper)>)
    return;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& keyword = FKeywordTable->Strings(static_cast<int>(i));
    TLookupTables::TShortKeyword& entry = FLookup.ShortKeywords[i];
    std::transform(keyword.begin(), keyword.end(), entry.Upper.begin(), UpCaseChar);
    entry.Size = static_cast<std::uint8_t>(keyword.size());
    entry.Code = FKeywordTable->Integers(static_cast<int>(i));
  }
  FLookup.ShortKeywordCount = count;
}

int TParser::GetNext(std::string& lexem) {
  const int code = GetNext();
  if (code == TokenString && !FKeepQuotes) {
    AssignString(lexem);
  } else {
    const std::string_view token = Token();
    lexem.assign(token.data(), token.size());
  }
  return code;
}

bool TParser::ScanComment() {
  if (ScanBlockComment(FCommentBegin, FCommentEnd))
    return true;
  if (ScanBlockComment(FAltCommentBegin, FAltCommentEnd))
    return true;
  if (!StartsWith(FText, FPos, FLineComment))
    return false;
  const std::size_t eol = FText.find_first_of("\r\n", FPos + FLineComment.size());
  FPos = eol == std::string_view::npos ? FText.size() : eol;
  return true;
}

bool TParser::ScanBlockComment(const std::string& begin, const std::string& end) {
  if (!StartsWith(FText, FPos, begin))
    return false;
  const std::size_t close = FText.find(end, FPos + begin.size());
  FPos = close == std::string_view::npos ? FText.size() : close + end.size();
  return true;
}

// A string runs from its quote to the next lone quote of the same kind; a
// doubled quote stands for one quote inside the string. A string cannot span
// lines: without its closing quote it ends at its line's end (the line break
// not included), as Delphi's own reader has it, so that one stray quote does
// not swallow the rest of the text.
int TParser::ScanString() {
  const char quote = FText[FPos];
  const char stops[] = {quote, '\r', '\n'};
  std::size_t pos = FPos + 1;
  for (;;) {
    const std::size_t close = FText.find_first_of(std::string_view(stops, 3), pos);
    if (close == std::string_view::npos || FText[close] != quote) {
      FPos = close == std::string_view::npos ? FText.size() : close;
      FStringClosed = false;
      return TokenString;
    }
    if (close + 1 < FText.size() && FText[close + 1] == quote) {
      pos = close + 2;
      continue;
    }
    FPos = close + 1;
    FStringClosed = true;
    return TokenString;
  }
}

void TParser::AssignString(std::string& lexem) const {
  const char quote = FText[FTokenStart];
  const std::size_t end = FStringClosed ? FPos - 1 : FPos;
  const std::string_view inner = FText.substr(FTokenStart + 1, end - FTokenStart - 1);
  lexem.clear();
  for (std::size_t i = 0; i < inner.size(); ++i) {
    lexem.push_back(inner[i]);
    if (inner[i] == quote && i + 1 < inner.size() && inner[i + 1] == quote)
      ++i;
  }
}

int TParser::ScanIdent() {
  ++FPos;
  ScanRun(ccIdent);
  if (FLookup.Wide)
    ScanWideLetters();
  return KeywordCode(Token());
}

// In UTF-8 text an identifier goes on over the letters above U+007F, which
// are decoded only where a run of ASCII identifier characters stops.
void TParser::ScanWideLetters() {
  const std::size_t size = FText.size();
  while (FPos < size && (FLookup.CharClass[static_cast<unsigned char>(FText[FPos])] & ccWide)) {
    const std::size_t end = Utf8LetterEnd(FText, FPos);
    if (end == FPos)
      break;
    FPos = end;
    ScanRun(ccIdent);
  }
}

// A character above U+007F of UTF-8 text: a letter starts an identifier, any
// other character is a token of its own.
int TParser::ScanWideChar() {
  const std::size_t end = Utf8LetterEnd(FText, FPos);
  if (end != FPos) {
    FPos = end;
    ScanRun(ccIdent);
    ScanWideLetters();
    return KeywordCode(Token());
  }
  char32_t code = 0;
  FPos += Utf8CharAt(FText, FPos, code);
  return TokenChar;
}

int TParser::KeywordCode(std::string_view ident) const {
  if (ident.size() < FLookup.KeywordMin || ident.size() > FLookup.KeywordMax)
    return TokenIdent;
  if (!FLookup.KeywordFirst.test(static_cast<unsigned char>(ident[0])))
    return TokenIdent;
  if (FLookup.ShortKeywordCount != 0) {
    for (std::size_t i = 0; i < FLookup.ShortKeywordCount; ++i) {
      const TLookupTables::TShortKeyword& keyword = FLookup.ShortKeywords[i];
      if (keyword.Size == ident.size() &&
          std::equal(ident.begin(), ident.end(), keyword.Upper.begin(),
                     [](char c, char upper) { return UpCaseChar(c) == upper; }))
        return keyword.Code;
    }
    return TokenIdent;
  }
  int index = 0;
  return FKeywordTable->Find(ident, index) ? FKeywordTable->Integers(index) : TokenIdent;
}

// A number is a run of number characters; one that starts with a digit may
// go on with a fraction (".5", not the ".." of a range) and a signed
// exponent ("1.5e-3").
int TParser::ScanNumber() {
  const bool decimal = IsDigit(static_cast<unsigned char>(FText[FPos]));
  ++FPos;
  ScanRun(ccNumber);
  if (!decimal)
    return TokenNumber;
  const auto digitAt = [this](std::size_t pos) {
    return pos < FText.size() && IsDigit(static_cast<unsigned char>(FText[pos]));
  };
  if (FPos < FText.size() && FText[FPos] == '.' && digitAt(FPos + 1)) {
    FPos += 1;
    ScanRun(ccNumber);
  }
  const char last = FText[FPos - 1];
  if ((last == 'e' || last == 'E') && FPos < FText.size() &&
      (FText[FPos] == '+' || FText[FPos] == '-') && digitAt(FPos + 1)) {
    FPos += 1;
    ScanRun(ccNumber);
  }
  return TokenNumber;
}

}  // namespace migwizard
