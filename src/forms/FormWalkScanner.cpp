#include "forms/FormWalkScanner.h"

#include <array>
#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// What a character starts to the walk between headers, which wants
// keywords and strings without their closing quote only.
enum TSkip : std::uint8_t {
  skPlain,    // a token of its own that is never wanted: blanks and symbols
  skIdent,    // a word
  skNumber,   // a number: its run of number characters
  skSpecial,  // the quote of a string, or "{", "(" or "/": may open a comment
};

struct TCharTables {
  std::array<TStart, 256> Start{};
  std::array<TSkip, 256> Skip{};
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

// What a token's first character is to the walk between headers.
constexpr TSkip SkipOf(TStart start) {
  switch (start) {
    case csIdent:
      return skIdent;
    case csNumber:
      return skNumber;
    case csQuote:
    case csComment:
      return skSpecial;
    default:
      return skPlain;
  }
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
  for (unsigned c = 0; c < 256; ++c)
    tables.Skip[c] = SkipOf(tables.Start[c]);
  return tables;
}

constexpr TCharTables CharTables = MakeTables();

// The end of the run of plain characters from `pos`.
std::size_t PlainEnd(const char* text, std::size_t pos, std::size_t size) {
  while (pos < size && CharTables.Skip[static_cast<unsigned char>(text[pos])] == skPlain)
    ++pos;
  return pos;
}

// The end of the word characters from `pos`.
std::size_t WordEnd(const char* text, std::size_t pos, std::size_t size) {
  while (pos < size && CharTables.Ident[static_cast<unsigned char>(text[pos])])
    ++pos;
  return pos;
}

// The end of the run of number characters from `pos` up to `end`.
std::size_t NumberRunEnd(const char* text, std::size_t pos, std::size_t end) {
  while (pos < end && CharTables.Number[static_cast<unsigned char>(text[pos])])
    ++pos;
  return pos;
}

#if defined(__SSE2__)
// Sixteen characters of the text at a time, each a bit of a mask.
constexpr std::size_t ChunkSize = 16;

struct TChunkMasks {
  unsigned Word;     // letters, digits, "_" and bytes above 0x7F
  unsigned Special;  // what may open a string or a comment: "'", "{", "(", "/"
  unsigned Leading;  // what a wanted word or a number may begin with: the
                     // keywords' first letters ("e", "i", "o", "u") and digits
  unsigned Dollar;
};

__m128i InRange(__m128i chunk, char first, char last) {
  return _mm_and_si128(_mm_cmpgt_epi8(chunk, _mm_set1_epi8(static_cast<char>(first - 1))),
                       _mm_cmplt_epi8(chunk, _mm_set1_epi8(static_cast<char>(last + 1))));
}

__m128i Equals(__m128i chunk, char c) {
  return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c));
}

__m128i EqualsAny(__m128i chunk, char a, char b, char c, char d) {
  return _mm_or_si128(_mm_or_si128(Equals(chunk, a), Equals(chunk, b)),
                      _mm_or_si128(Equals(chunk, c), Equals(chunk, d)));
}

unsigned Bits(__m128i mask) {
  return static_cast<unsigned>(_mm_movemask_epi8(mask));
}

TChunkMasks ChunkMasks(const char* text) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const __m128i lower = _mm_or_si128(chunk, _mm_set1_epi8(0x20));
  const __m128i digits = InRange(chunk, '0', '9');
  const __m128i high = _mm_cmplt_epi8(chunk, _mm_setzero_si128());
  const __m128i word = _mm_or_si128(_mm_or_si128(InRange(lower, 'a', 'z'), high),
                                    _mm_or_si128(digits, Equals(chunk, '_')));
  return {Bits(word), Bits(EqualsAny(chunk, '\'', '{', '(', '/')),
          Bits(_mm_or_si128(EqualsAny(lower, 'e', 'i', 'o', 'u'), digits)),
          Bits(Equals(chunk, '$'))};
}
#endif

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
  if (!everyToken)
    return NextWanted();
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

// Between headers only keywords and open strings are wanted, so the tokens
// in between are told apart only as far as it takes to find where words and
// strings begin. Blanks and symbols are stepped over as one run. A number is
// stepped over as its run of number characters: where the token scanner
// takes a fraction or an exponent into the number, the "." or the sign ends
// the run here, and the digits after it start a run of their own that ends
// where the token scanner's number ends. A run of word characters that
// follows a "$" or begins with a digit is thus a number, and the word
// characters after its number characters are a word of their own.
int TFormWalkScanner::NextWanted() {
  const char* text = FText.data();
  const std::size_t size = FText.size();
  std::size_t pos = FPos;
#if defined(__SSE2__)
  // Where the runs of word characters and the strings and comments begin is
  // read off the masks of a chunk. Only the runs that may hold a keyword are
  // looked at: those that begin with a keyword's first letter, and numbers,
  // whose word characters after the number characters are a word.
  const std::size_t from = pos;
  while (pos + ChunkSize <= size) {
    const TChunkMasks masks = ChunkMasks(text + pos);
    const bool inWord = pos > from && CharTables.Ident[static_cast<unsigned char>(text[pos - 1])];
    const bool afterDollar = pos > from && text[pos - 1] == '$';
    const unsigned starts = masks.Word & ~((masks.Word << 1) | (inWord ? 1u : 0u));
    unsigned events =
        (starts & (masks.Leading | (masks.Dollar << 1) | (afterDollar ? 1u : 0u))) | masks.Special;
    std::size_t next = pos + ChunkSize;
    while (events != 0) {
      const auto bit = static_cast<unsigned>(std::countr_zero(events));
      const std::size_t start = pos + bit;
      std::size_t end = start;
      if ((masks.Special >> bit) & 1) {
        if (SkipSpecial(start, end))
          return Finish(start, end, TokenString);
        next = end;
        break;
      }
      end += static_cast<std::size_t>(std::countr_zero(~masks.Word >> bit));
      if (end == pos + ChunkSize)
        end = WordEnd(text, end, size);
      const bool number = IsDigitCode(static_cast<unsigned char>(text[start])) ||
                          (start > from && text[start - 1] == '$');
      const std::size_t word = number ? NumberRunEnd(text, start, end) : start;
      const int code = WordCode(text + word, end - word);
      if (code != TokenIdent)
        return Finish(word, end, code);
      if (end >= pos + ChunkSize) {
        next = end;
        break;
      }
      events &= ~0u << (end - pos);
    }
    pos = next;
  }
  // The last chunk may end inside a word it stepped over, or after a "$":
  // the characters that token goes on with are stepped over here.
  if (pos > from && text[pos - 1] == '$')
    pos = NumberRunEnd(text, pos, size);
  else if (pos > from && CharTables.Ident[static_cast<unsigned char>(text[pos - 1])])
    pos = WordEnd(text, pos, size);
#endif
  for (;;) {
    pos = PlainEnd(text, pos, size);
    if (pos == size)
      return Finish(size, size, TokenEnd);
    const std::size_t start = pos++;
    switch (CharTables.Skip[static_cast<unsigned char>(text[start])]) {
      case skIdent: {
        pos = WordEnd(text, pos, size);
        const int code = WordCode(text + start, pos - start);
        if (code != TokenIdent)
          return Finish(start, pos, code);
        break;
      }
      case skNumber:
        pos = NumberRunEnd(text, pos, size);
        break;
      default:  // skSpecial: PlainEnd stepped over the plain characters
        if (SkipSpecial(start, pos))
          return Finish(start, pos, TokenString);
        break;
    }
  }
}

// Steps over the string or comment at `start`, or over a "(" or "/" that
// opens none, setting `end` after it; true for a string without its closing
// quote.
bool TFormWalkScanner::SkipSpecial(std::size_t start, std::size_t& end) {
  if (FText[start] == '\'') {
    bool closed = false;
    end = StringEnd(start, closed);
    FStringClosed = closed;
    return !closed;
  }
  const std::size_t comment = CommentEnd(start);
  end = comment != std::string_view::npos ? comment : start + 1;
  return false;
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
