#include "forms/FormWalkScanner.h"

#include <array>
#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <tmmintrin.h>
#endif

#include "formstream/CharChunk.h"
#include "formstream/FoldedWord.h"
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

// What a character that may begin a wanted token is, looked up for each
// candidate the walk between headers finds.
enum TCandidate : std::uint8_t {
  caNone,     // "%" or "&", which the blocks' masks take along with "$", "'" and "("
  caLetter,   // a keyword's first letter: "e", "i", "o", "u" in either case
  caDigit,    // a number's first digit
  caDollar,   // "$": the word characters after it begin with a number
  caSpecial,  // "'", "{", "(" or "/": a string, or perhaps a comment
};

constexpr std::array<TCandidate, 256> MakeCandidates() {
  std::array<TCandidate, 256> candidates{};
  for (const char c : std::string_view("eiouEIOU"))
    candidates[static_cast<unsigned char>(c)] = caLetter;
  for (char c = '0'; c <= '9'; ++c)
    candidates[static_cast<unsigned char>(c)] = caDigit;
  candidates['$'] = caDollar;
  for (const char c : std::string_view("'{(/"))
    candidates[static_cast<unsigned char>(c)] = caSpecial;
  return candidates;
}

constexpr std::array<TCandidate, 256> Candidates = MakeCandidates();

#if defined(__SSE2__)
// Thirty-two characters of the text at a time, each a bit of a mask.
constexpr std::size_t BlockSize = 2 * ChunkSize;

struct TBlockMasks {
  std::uint64_t Word;       // letters, digits, "_" and bytes above 0x7F
  std::uint64_t Candidate;  // what Candidates names, and a few characters it
                            // calls caNone ("%" and "&", or "[")
};

// The masks of sixteen characters with SSE2 alone.
struct TCompareMasks {
  [[gnu::always_inline]] inline static TBlockMasks Of(const char* text);
};

TBlockMasks TCompareMasks::Of(const char* text) {
  const __m128i chunk = LoadChunk(text);
  const __m128i lower = _mm_or_si128(chunk, _mm_set1_epi8(0x20));
  const __m128i digits = BytesBetween(chunk, '0', '9');
  const __m128i high = _mm_cmplt_epi8(chunk, _mm_setzero_si128());
  const __m128i word = _mm_or_si128(_mm_or_si128(BytesBetween(lower, 'a', 'z'), high),
                                    _mm_or_si128(digits, BytesEqual(chunk, '_')));
  const __m128i letters =
      _mm_or_si128(_mm_or_si128(BytesEqual(lower, 'e'), BytesEqual(lower, 'i')),
                   _mm_or_si128(BytesEqual(lower, 'o'), BytesEqual(lower, 'u')));
  const __m128i specials = _mm_or_si128(
      BytesBetween(chunk, '$', '('), _mm_or_si128(BytesEqual(chunk, '/'), BytesEqual(chunk, '{')));
  return {ChunkBits(word), ChunkBits(_mm_or_si128(_mm_or_si128(letters, digits), specials))};
}

// The masks of sixteen characters from two table looks per character
// (SSSE3): the low and the high half of a character each pick a byte of
// class bits, and the character is in the classes both bytes have. Each
// class is a set of high halves by a set of low halves.
constexpr std::uint8_t WordClasses = 0x1F, CandidateClasses = 0xE4;

struct TNibbleClass {
  std::uint8_t Bit;
  std::string_view High, Low;  // hex digits of the halves
};

constexpr TNibbleClass NibbleClasses[] = {
    {0x01, "46", "123456789ABCDEF"},         // letters A to O, a to o
    {0x02, "57", "0123456789A"},             // letters P to Z, p to z
    {0x04, "3", "0123456789"},               // digits
    {0x08, "5", "F"},                        // "_"
    {0x10, "89ABCDEF", "0123456789ABCDEF"},  // bytes above 0x7F
    {0x20, "46", "59F"},                     // E, I, O in either case
    {0x40, "57", "5B"},                      // U in either case, "{" (and "[")
    {0x80, "2", "478F"},                     // "$", "'", "(", "/"
};

constexpr std::array<std::uint8_t, 16> MakeNibbleTable(bool high) {
  std::array<std::uint8_t, 16> table{};
  for (const TNibbleClass& nibbleClass : NibbleClasses) {
    for (const char digit : high ? nibbleClass.High : nibbleClass.Low)
      table[static_cast<std::size_t>(digit <= '9' ? digit - '0' : digit - 'A' + 10)] |=
          nibbleClass.Bit;
  }
  return table;
}

constexpr std::array<std::uint8_t, 16> LowNibbleTable = MakeNibbleTable(false);
constexpr std::array<std::uint8_t, 16> HighNibbleTable = MakeNibbleTable(true);

struct TNibbleMasks {
  [[gnu::target("ssse3")]] static TBlockMasks Of(const char* text);
};

TBlockMasks TNibbleMasks::Of(const char* text) {
  const __m128i chunk = LoadChunk(text);
  const __m128i halves = _mm_set1_epi8(0x0F);
  const __m128i low = _mm_and_si128(chunk, halves);
  const __m128i high = _mm_and_si128(_mm_srli_epi16(chunk, 4), halves);
  const __m128i classes = _mm_and_si128(
      _mm_shuffle_epi8(LoadChunk(reinterpret_cast<const char*>(LowNibbleTable.data())), low),
      _mm_shuffle_epi8(LoadChunk(reinterpret_cast<const char*>(HighNibbleTable.data())), high));
  const auto without = [&](std::uint8_t bits) {
    return ChunkBits(_mm_cmpeq_epi8(_mm_and_si128(classes, _mm_set1_epi8(static_cast<char>(bits))),
                                    _mm_setzero_si128()));
  };
  return {~without(WordClasses) & 0xFFFF, ~without(CandidateClasses) & 0xFFFF};
}

template <class TMasks>
[[gnu::always_inline]] inline TBlockMasks BlockMasks(const char* text) {
  const TBlockMasks low = TMasks::Of(text);
  const TBlockMasks high = TMasks::Of(text + ChunkSize);
  return {low.Word | (high.Word << ChunkSize), low.Candidate | (high.Candidate << ChunkSize)};
}

#endif

// Whether the processor has SSSE3: the walk between headers may then read
// its blocks with TNibbleMasks, else with TCompareMasks. Both mark the same
// word characters and every candidate; the few other characters they mark
// differ.
bool HasSsse3() {
#if defined(__SSE2__)
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
#else
  return false;
#endif
}

// The keyword code of a word of a keyword's length.
int KeywordCode(std::string_view text, std::size_t start, std::size_t size) {
  static constexpr std::uint64_t End = PackFolded("end"), Item = PackFolded("item"),
                                 Uses = PackFolded("uses"), Object = PackFolded("object"),
                                 Inline = PackFolded("inline"), Inherited = PackFolded("inherited");
  switch (size) {
    case 3:
      return FoldedLetters(text, start, size) == End ? KeywordEnd : TokenIdent;
    case 4: {
      const std::uint64_t letters = FoldedLetters(text, start, size);
      return letters == Item ? KeywordItem : letters == Uses ? KeywordUses : TokenIdent;
    }
    case 6: {
      const std::uint64_t letters = FoldedLetters(text, start, size);
      return letters == Object ? KeywordObject : letters == Inline ? KeywordInline : TokenIdent;
    }
    case 9:
      return FoldedLetters(text, start, size) == Inherited && (text[start + 8] | 0x20) == 'd'
                 ? KeywordInherited
                 : TokenIdent;
    default:
      return TokenIdent;
  }
}

// The keyword code of the word of `size` characters at `start`, or
// TokenIdent. Most words are ruled out by their length alone.
[[gnu::always_inline]] inline int WordCode(std::string_view text, std::size_t start,
                                           std::size_t size) {
  constexpr std::uint32_t KeywordLengths = 1u << 3 | 1u << 4 | 1u << 6 | 1u << 9;
  if (size >= 32 || ((KeywordLengths >> size) & 1) == 0)
    return TokenIdent;
  return KeywordCode(text, start, size);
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

TFormWalkScanner::TFormWalkScanner(std::string_view text, TBlockReading reading)
    : FText(text), FTableLooks(reading == TBlockReading::Best && HasSsse3()) {}

int TFormWalkScanner::Next(bool everyToken) {
  return everyToken ? NextToken() : NextWanted();
}

// Every token but blanks and comments. Words and the colon, the parts of a
// header, are read here; the other tokens out of line.
int TFormWalkScanner::NextToken() {
  const char* text = FText.data();
  const std::size_t size = FText.size();
  std::size_t pos = FPos;
  while (pos < size && CharTables.Start[static_cast<unsigned char>(text[pos])] == csBlank)
    ++pos;
  if (pos == size)
    return Finish(size, size, TokenEnd);
  switch (CharTables.Start[static_cast<unsigned char>(text[pos])]) {
    case csIdent: {
      const std::size_t end = WordEnd(text, pos + 1, size);
      FTokenStart = pos;
      FPos = end;
      return WordCode(FText, pos, end - pos);
    }
    case csColon:
      return Finish(pos, pos + 1, SymbolColon);
    default:
      return NextOtherToken(pos);
  }
}

// A number, a string, a comment (stepped over) or any other character.
int TFormWalkScanner::NextOtherToken(std::size_t start) {
  switch (CharTables.Start[static_cast<unsigned char>(FText[start])]) {
    case csNumber:
      return Finish(start, NumberEnd(start), TokenSymbol);
    case csQuote: {
      bool closed = false;
      const std::size_t end = StringEnd(start, closed);
      FStringClosed = closed;
      return Finish(start, end, TokenString);
    }
    case csComment: {
      const std::size_t end = CommentEnd(start);
      if (end == std::string_view::npos)
        return Finish(start, start + 1, TokenSymbol);
      FPos = end;
      return NextToken();
    }
    default:
      return Finish(start, start + 1, TokenSymbol);
  }
}

#if defined(__SSE2__)
// Where the runs of word characters and the strings and comments begin is
// read off the masks of a block. Only the runs that may hold a keyword are
// looked at: those that begin with a keyword's first letter, and numbers,
// whose word characters after the number characters are a word. True with
// the wanted token's `code`; false with `pos` where fewer than a block's
// characters remain.
template <class TMasks>
bool TFormWalkScanner::WantedInBlocks(std::size_t& pos, int& code) {
  const char* text = FText.data();
  const std::size_t size = FText.size();
  const std::size_t from = pos;
  while (pos + BlockSize <= size) {
    const TBlockMasks masks = BlockMasks<TMasks>(text + pos);
    const bool inWord = pos > from && CharTables.Ident[static_cast<unsigned char>(text[pos - 1])];
    const std::uint64_t starts = masks.Word & ~((masks.Word << 1) | (inWord ? 1u : 0u));
    std::uint64_t candidates = masks.Candidate & (starts | ~masks.Word);
    std::size_t next = pos + BlockSize;
    while (candidates != 0) {
      const auto bit = static_cast<unsigned>(std::countr_zero(candidates));
      const std::size_t start = pos + bit;
      std::size_t end = start + 1;
      const TCandidate candidate = Candidates[static_cast<unsigned char>(text[start])];
      std::size_t word = start;
      if (candidate == caSpecial) {
        if (SkipSpecial(start, end)) {
          code = Finish(start, end, TokenString);
          return true;
        }
        word = end;
      } else if (candidate == caDollar) {
        end = WordEnd(text, end, size);
        word = NumberRunEnd(text, start + 1, end);
      } else if (candidate != caNone) {
        end = start + static_cast<std::size_t>(std::countr_zero(~masks.Word >> bit));
        if (end == pos + BlockSize)
          end = WordEnd(text, end, size);
        if (candidate == caDigit)
          word = NumberRunEnd(text, start, end);
      }
      code = WordCode(FText, word, end - word);
      if (code != TokenIdent) {
        Finish(word, end, code);
        return true;
      }
      // The masks still tell where words begin after a string or comment:
      // only what stood inside it is passed over.
      if (end >= pos + BlockSize) {
        next = end;
        break;
      }
      candidates &= ~std::uint64_t{0} << (end - pos);
    }
    pos = next;
  }
  return false;
}
#endif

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
#if defined(__SSE2__)
  return FTableLooks ? NextWantedSsse3() : NextWantedWith<TCompareMasks>();
#else
  return NextWantedWith<void>();
#endif
}

#if defined(__SSE2__)
int TFormWalkScanner::NextWantedSsse3() {
  return NextWantedWith<TNibbleMasks>();
}
#endif

template <class TMasks>
int TFormWalkScanner::NextWantedWith() {
  const char* text = FText.data();
  const std::size_t size = FText.size();
  std::size_t pos = FPos;
#if defined(__SSE2__)
  int wanted = TokenEnd;
  if (WantedInBlocks<TMasks>(pos, wanted))
    return wanted;
  const std::size_t from = FPos;
  // The last block may end inside a word it stepped over, or after a "$":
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
        const int code = WordCode(FText, start, pos - start);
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
    pos = QuoteOrLineEnd(FText, pos);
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
