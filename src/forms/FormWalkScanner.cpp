#include "forms/FormWalkScanner.h"

#include <array>
#include <cstdint>

#include "rtl/Exceptions.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// What a character starts, as TPasParser sees it.
enum TStart : std::uint8_t {
  csOther,    // a single-character token
  csBlank,    // the space and the control characters but NUL
  csIdent,    // a letter, "_" or a byte above 0x7F
  csNumber,   // a digit or "$"
  csQuote,    // the apostrophe
  csComment,  // "{", "(" or "/": may open a comment
  csColon,
};

struct TCharTables {
  std::array<TStart, 256> Start{};
  std::array<bool, 256> Ident{};
  std::array<bool, 256> Number{};
  std::array<bool, 256> StringStop{};  // what ends a string: the quote or a line break
};

constexpr bool IsLetter(unsigned c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

constexpr bool IsDigitCode(unsigned c) {
  return c >= '0' && c <= '9';
}

constexpr TCharTables MakeTables() {
  TCharTables tables;
  for (unsigned c = 0; c < 256; ++c) {
    tables.Ident[c] = IsLetter(c) || IsDigitCode(c) || c == '_';
    tables.Number[c] =
        c == '$' || IsDigitCode(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    tables.StringStop[c] = c == '\'' || c == '\r' || c == '\n';
    TStart start = csOther;
    if (c >= 1 && c <= ' ')
      start = csBlank;
    else if (IsLetter(c) || c == '_')
      start = csIdent;
    else if (tables.Number[c])
      start = csNumber;
    tables.Start[c] = start;
  }
  tables.Start['\''] = csQuote;
  tables.Start['{'] = tables.Start['('] = tables.Start['/'] = csComment;
  tables.Start[':'] = csColon;
  return tables;
}

constexpr TCharTables CharTables = MakeTables();

// Whether the word equals `keyword` (lower case) in any letter case.
bool SameWord(const char* word, std::string_view keyword) {
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if ((static_cast<unsigned char>(word[i]) | 0x20) != static_cast<unsigned char>(keyword[i]))
      return false;
  }
  return true;
}

// The keyword code of a word, or TokenIdent.
int WordCode(const char* word, std::size_t size) {
  switch (size) {
    case 3:
      return SameWord(word, "end") ? KeywordEnd : TokenIdent;
    case 4:
      if (SameWord(word, "item"))
        return KeywordItem;
      return SameWord(word, "uses") ? KeywordUses : TokenIdent;
    case 6:
      if (SameWord(word, "object"))
        return KeywordObject;
      return SameWord(word, "inline") ? KeywordInline : TokenIdent;
    case 9:
      return SameWord(word, "inherited") ? KeywordInherited : TokenIdent;
    default:
      return TokenIdent;
  }
}

}  // namespace

void TFormWalkScanner::SetPosition(std::size_t offset) {
  Assert(offset <= FText.size(), "scanner position beyond the end of the text");
  FPos = FTokenStart = offset;
}

int TFormWalkScanner::Finish(std::size_t start, std::size_t end, int code) {
  FTokenStart = start;
  FPos = end;
  return code;
}

int TFormWalkScanner::Next(bool everyToken) {
  const char* text = FText.data();
  const std::size_t size = FText.size();
  std::size_t pos = FPos;
  while (pos < size) {
    const std::size_t start = pos;
    const auto c = static_cast<unsigned char>(text[pos]);
    switch (CharTables.Start[c]) {
      case csBlank:
        ++pos;
        while (pos < size && CharTables.Start[static_cast<unsigned char>(text[pos])] == csBlank)
          ++pos;
        break;
      case csIdent: {
        ++pos;
        while (pos < size && CharTables.Ident[static_cast<unsigned char>(text[pos])])
          ++pos;
        const int code = WordCode(text + start, pos - start);
        if (everyToken || code != TokenIdent)
          return Finish(start, pos, code);
        break;
      }
      case csNumber:
        pos = NumberEnd(start);
        if (everyToken)
          return Finish(start, pos, TokenSymbol);
        break;
      case csQuote: {
        bool closed = false;
        pos = StringEnd(start, closed);
        if (everyToken || !closed) {
          FStringClosed = closed;
          return Finish(start, pos, TokenString);
        }
        break;
      }
      case csComment: {
        const std::size_t end = CommentEnd(start);
        if (end != std::string_view::npos) {
          pos = end;
          break;
        }
        ++pos;
        if (everyToken)
          return Finish(start, pos, TokenSymbol);
        break;
      }
      case csColon:
        ++pos;
        if (everyToken)
          return Finish(start, pos, SymbolColon);
        break;
      default:
        ++pos;
        if (everyToken)
          return Finish(start, pos, TokenSymbol);
        break;
    }
  }
  return Finish(size, size, TokenEnd);
}

// A number that starts with a digit may go on with a fraction and a signed
// exponent; one that starts with "$" is a run of number characters.
std::size_t TFormWalkScanner::NumberEnd(std::size_t start) const {
  const auto at = [this](std::size_t pos) { return static_cast<unsigned char>(FText[pos]); };
  const auto runFrom = [&](std::size_t pos) {
    while (pos < FText.size() && CharTables.Number[at(pos)])
      ++pos;
    return pos;
  };
  const auto digitAt = [&](std::size_t pos) { return pos < FText.size() && IsDigitCode(at(pos)); };
  std::size_t pos = runFrom(start + 1);
  if (!IsDigitCode(at(start)))
    return pos;
  if (pos < FText.size() && FText[pos] == '.' && digitAt(pos + 1))
    pos = runFrom(pos + 1);
  const char last = FText[pos - 1];
  if ((last == 'e' || last == 'E') && pos < FText.size() &&
      (FText[pos] == '+' || FText[pos] == '-') && digitAt(pos + 1))
    pos = runFrom(pos + 1);
  return pos;
}

// A string ends at the next lone quote (a doubled one stands for a quote),
// or without its closing quote at its line's end.
std::size_t TFormWalkScanner::StringEnd(std::size_t start, bool& closed) const {
  const std::size_t size = FText.size();
  std::size_t pos = start + 1;
  for (;;) {
    while (pos < size && !CharTables.StringStop[static_cast<unsigned char>(FText[pos])])
      ++pos;
    if (pos == size || FText[pos] != '\'') {
      closed = false;
      return pos;
    }
    if (pos + 1 < size && FText[pos + 1] == '\'') {
      pos += 2;
      continue;
    }
    closed = true;
    return pos + 1;
  }
}

// The end of the comment that begins at `start` ("{ }", "(* *)" or "//" to
// the line's end), or npos when none begins there.
std::size_t TFormWalkScanner::CommentEnd(std::size_t start) const {
  const std::string_view opener = FText.substr(start, 2);
  if (opener[0] == '{')
    return BlockEnd(start + 1, "}");
  if (opener == "(*")
    return BlockEnd(start + 2, "*)");
  if (opener == "//")
    return LineEnd(start + 2);
  return std::string_view::npos;
}

// The end of a block comment closed by `close`, or the text's end.
std::size_t TFormWalkScanner::BlockEnd(std::size_t from, std::string_view close) const {
  const std::size_t at = FText.find(close, from);
  return at == std::string_view::npos ? FText.size() : at + close.size();
}

// The end of a line comment: its line break (not included) or the text's end.
std::size_t TFormWalkScanner::LineEnd(std::size_t from) const {
  const std::size_t eol = FText.find_first_of("\r\n", from);
  return eol == std::string_view::npos ? FText.size() : eol;
}

}  // namespace migwizard
