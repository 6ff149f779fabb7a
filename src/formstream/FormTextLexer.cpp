#include "formstream/FormTextLexer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "floattext/FloatText.h"
#include "formstream/CharChunk.h"
#include "formstream/FoldedWord.h"
#include "formstream/FormStreamError.h"
#include "rtl/Encoding.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

constexpr char32_t MaxCharCode = 0xFFFF;

// What each byte may be in the text, looked up once per character.
enum TCharKind : std::uint8_t {
  ckBlank = 1,
  ckDigit = 2,
  ckIdentStart = 4,  // letters, "_" and bytes from 128 up (names of a UTF-8 form)
  ckHexLetter = 8,
  ckSymbol = 16,     // a token of its own
  ckIdentChar = 32,  // letters, digits, "_" and bytes from 128 up
  ckNumberOn = 64,   // what may follow digits in a number, or wrongly end one:
                     // identifier characters, "." and "$"
};

constexpr TCharClasses MakeCharKinds() {
  TCharClasses kinds{};
  for (int c = 0; c < 256; ++c) {
    std::uint8_t kind = 0;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      kind |= ckBlank;
    if (c >= '0' && c <= '9')
      kind |= ckDigit;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80)
      kind |= ckIdentStart;
    if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))
      kind |= ckHexLetter;
    if (c != 0 &&
        std::string_view("=:[]()<>,.+").find(static_cast<char>(c)) != std::string_view::npos)
      kind |= ckSymbol;
    if ((kind & (ckIdentStart | ckDigit)) != 0)
      kind |= ckIdentChar;
    if ((kind & ckIdentChar) != 0 || c == '.' || c == '$')
      kind |= ckNumberOn;
    kinds[static_cast<std::size_t>(c)] = kind;
  }
  return kinds;
}

constexpr TCharClasses CharKinds = MakeCharKinds();

// What a token's first character starts, looked up once per token.
enum TTokenStart : std::uint8_t {
  tsInvalid,
  tsIdent,
  tsSymbol,
  tsDigit,
  tsMinus,  // a negative number, or nothing the text may hold
  tsHex,    // "$"
  tsString,
  tsBinary,
};

constexpr std::array<TTokenStart, 256> MakeTokenStarts() {
  std::array<TTokenStart, 256> starts{};
  for (std::size_t c = 0; c < 256; ++c) {
    const std::uint8_t kind = CharKinds[c];
    starts[c] = (kind & ckIdentStart) != 0 ? tsIdent
                : (kind & ckSymbol) != 0   ? tsSymbol
                : (kind & ckDigit) != 0    ? tsDigit
                                           : tsInvalid;
  }
  starts['-'] = tsMinus;
  starts['$'] = tsHex;
  starts['\''] = starts['#'] = tsString;
  starts['{'] = tsBinary;
  return starts;
}

constexpr std::array<TTokenStart, 256> TokenStarts = MakeTokenStarts();

bool Is(char c, std::uint8_t kinds) {
  return (CharKinds[static_cast<unsigned char>(c)] & kinds) != 0;
}
bool IsDigit(char c) {
  return Is(c, ckDigit);
}
bool IsHexDigit(char c) {
  return Is(c, ckDigit | ckHexLetter);
}
int HexValue(char c) {
  if (IsDigit(c))
    return c - '0';
  return (c | 0x20) - 'a' + 10;
}
bool IsIdentChar(char c) {
  return Is(c, ckIdentChar);
}

// A keyword that an identifier of its length and first letter may spell.
struct TKeywordSlot {
  std::uint64_t Letters = 0;  // its first eight letters, packed (FoldedWord.h)
  std::uint8_t Length = 0;    // 0 for no keyword
  char Ninth = 0;             // the ninth letter of "inherited"
  TFormKeyword Keyword = TFormKeyword::None;
};

struct TKeyword {
  std::string_view Word;  // lower case
  TFormKeyword Keyword;
};

constexpr std::size_t KeywordSlots = 32;

// Where the keywords of an identifier's length and first letter stand: no
// two keywords share a slot, so one look and a comparison of the length
// rule most identifiers out.
constexpr std::size_t KeywordSlot(std::size_t length, char first) {
  return (length * 7 + (static_cast<unsigned char>(first) & 0x1F)) % KeywordSlots;
}

constexpr std::array<TKeywordSlot, KeywordSlots> MakeKeywordSlots() {
  const TKeyword keywords[] = {
      {"end", TFormKeyword::End},
      {"nil", TFormKeyword::Nil},
      {"item", TFormKeyword::Item},
      {"true", TFormKeyword::True},
      {"null", TFormKeyword::Null},
      {"false", TFormKeyword::False},
      {"object", TFormKeyword::Object},
      {"inline", TFormKeyword::Inline},
      {"inherited", TFormKeyword::Inherited},
  };
  std::array<TKeywordSlot, KeywordSlots> slots{};
  for (const TKeyword& keyword : keywords) {
    TKeywordSlot& slot = slots[KeywordSlot(keyword.Word.size(), keyword.Word[0])];
    if (slot.Keyword != TFormKeyword::None)
      throw "two keywords share a slot";  // stops the constant evaluation
    const std::size_t length = keyword.Word.size();
    slot = {PackFolded(keyword.Word), static_cast<std::uint8_t>(length),
            length > PackedLetters ? keyword.Word[PackedLetters] : '\0', keyword.Keyword};
  }
  return slots;
}

constexpr std::array<TKeywordSlot, KeywordSlots> KeywordSlotTable = MakeKeywordSlots();

// For each first character, the lengths of the keywords it begins, a bit
// each: most identifiers are ruled out by this one look.
constexpr std::array<std::uint16_t, 256> MakeKeywordLengths() {
  std::array<std::uint16_t, 256> lengths{};
  for (const TKeywordSlot& slot : KeywordSlotTable) {
    if (slot.Length == 0)
      continue;
    const auto first = static_cast<unsigned char>(slot.Letters & 0xFF);
    lengths[first] |= static_cast<std::uint16_t>(1u << slot.Length);
    lengths[first & ~0x20u] |= static_cast<std::uint16_t>(1u << slot.Length);
  }
  return lengths;
}

constexpr std::array<std::uint16_t, 256> KeywordLengths = MakeKeywordLengths();

// The keyword that the identifier of `length` bytes at `start` spells, if any.
[[gnu::always_inline]] inline TFormKeyword KeywordOf(std::string_view text, std::size_t start,
                                                     std::size_t length) {
  const unsigned lengths = KeywordLengths[static_cast<unsigned char>(text[start])];
  if (length >= 16 || ((lengths >> length) & 1) == 0)
    return TFormKeyword::None;
  const TKeywordSlot& slot = KeywordSlotTable[KeywordSlot(length, text[start])];
  if (slot.Length != length || FoldedLetters(text, start, length) != slot.Letters)
    return TFormKeyword::None;
  if (length > PackedLetters && (text[start + PackedLetters] | 0x20) != slot.Ninth)
    return TFormKeyword::None;
  return slot.Keyword;
}

// The end of a run of blanks. The longer runs are mostly a line end and the
// spaces of an indent, up to eight of which one load tells.
[[gnu::always_inline]] inline std::size_t IndentEnd(std::string_view text, std::size_t pos) {
  if constexpr (std::endian::native == std::endian::little) {
    if (pos + sizeof(std::uint64_t) <= text.size()) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + pos, sizeof bytes);
      const std::uint64_t notSpaces = bytes ^ 0x2020202020202020;  // 0 for each space
      if (notSpaces == 0)
        return BlankRunEnd(text, pos + sizeof bytes, CharKinds, ckBlank);
      pos += static_cast<std::size_t>(std::countr_zero(notSpaces)) / 8;
      if (!Is(text[pos], ckBlank))
        return pos;
    }
  }
  return BlankRunEnd(text, pos, CharKinds, ckBlank);
}

std::string Describe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 32 && byte < 127)
    return std::string("'") + c + "'";
  char text[16];
  std::snprintf(text, sizeof text, "#%u", byte);
  return text;
}

}  // namespace

bool IsWord(const TFormToken& token, std::string_view word) {
  return token.Kind == TTokenKind::Ident && SameText(token.Text, word);
}

// The text from `from` to `to`, both within it.
std::string_view TFormTextLexer::Slice(std::size_t from, std::size_t to) const {
  return std::string_view(FText.data() + from, to - from);
}

char TFormTextLexer::Peek(std::size_t ahead) const {
  return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0';
}

bool TFormTextLexer::IsBlankAt(std::size_t pos) const {
  return pos < FText.size() && Is(FText[pos], ckBlank);
}

// Most tokens follow one blank or none, which two single looks settle; the
// longer runs are an indent after a line end.
std::size_t TFormTextLexer::BlanksEnd(std::size_t pos) const {
  if (!IsBlankAt(pos))
    return pos;
  if (!IsBlankAt(pos + 1))
    return pos + 1;
  return IndentEnd(FText, pos + 2);
}

void TFormTextLexer::SkipBlanks() {
  FPos = BlanksEnd(FPos);
}

// Up to 18 digits, after the "-" that `negative` tells or not, that nothing
// may continue: their value fits in 64 bits. False, having read nothing, for
// any other number.
bool TFormTextLexer::ReadPlainInteger(bool negative) {
  const std::size_t size = FText.size();
  std::size_t pos = FPos + (negative ? 1 : 0);
  const std::size_t digitsEnd = std::min(size, pos + 18);
  std::int64_t value = 0;
  for (; pos < digitsEnd; ++pos) {
    const unsigned digit = static_cast<unsigned char>(FText[pos]) - unsigned{'0'};
    if (digit > 9)
      break;
    value = value * 10 + digit;
  }
  if (pos < size && Is(FText[pos], ckNumberOn))
    return false;
  FToken.Kind = TTokenKind::Integer;
  FToken.Integer = negative ? -value : value;
  FPos = pos;
  return true;
}

// The token at `pos`, where no blank stands. Identifiers and symbols, most
// of the tokens, are read here; an identifier sets its keyword, any other
// token none.
void TFormTextLexer::ReadToken(std::size_t pos) {
  FToken.Offset = pos;
  if (pos >= FText.size()) {
    FPos = pos;
    FToken.Kind = TTokenKind::End;
    FToken.Keyword = TFormKeyword::None;
    FToken.Text = Slice(pos, pos);
    return;
  }
  const char c = FText[pos];
  const TTokenStart start = TokenStarts[static_cast<unsigned char>(c)];
  if (start == tsIdent) {
    const std::size_t end = CharRunEnd(FText, pos + 1, CharKinds, ckIdentChar);
    FPos = end;
    FToken.Kind = TTokenKind::Ident;
    FToken.Keyword = KeywordOf(FText, pos, end - pos);
    FToken.Text = Slice(pos, end);
    return;
  }
  FToken.Keyword = TFormKeyword::None;
  if (start == tsSymbol) {
    FPos = pos + 1;
    FToken.Kind = TTokenKind::Symbol;
    FToken.Symbol = c;
    FToken.Text = Slice(pos, pos + 1);
    return;
  }
  FPos = pos;
  return ReadOther(c, start);
}

// Every call Next makes is its last step, so that it keeps nothing across
// one.
void TFormTextLexer::Next() {
  std::size_t pos = FPos;
  if (IsBlankAt(pos)) {
    if (IsBlankAt(pos + 1))
      return NextAfterIndent(pos + 2);
    ++pos;
  }
  ReadToken(pos);
}

void TFormTextLexer::NextAfterIndent(std::size_t pos) {
  ReadToken(IndentEnd(FText, pos));
}

// Numbers, strings and hex data, and the faults. Most are plain integers,
// read first without a call.
void TFormTextLexer::ReadOther(char c, std::uint8_t start) {
  if (start == tsDigit && ReadPlainInteger(false)) {
    FToken.Text = Slice(FToken.Offset, FPos);
    return;
  }
  return ReadOtherKind(c, start);
}

void TFormTextLexer::ReadOtherKind(char c, std::uint8_t start) {
  switch (start) {
    case tsMinus:
      if (!IsDigit(Peek(1)))
        FailUnexpected(c);
      ReadNumber();
      break;
    case tsDigit:
      ReadNumber();
      break;
    case tsHex:
      ReadHexNumber();
      break;
    case tsString:
      ReadString();
      break;
    case tsBinary:
      ReadBinary();
      break;
    default:
      FailUnexpected(c);
  }
  FToken.Text = Slice(FToken.Offset, FPos);
}

// Out of line, so that building the message costs Next nothing.
void TFormTextLexer::FailUnexpected(char c) const {
  Fail(FPos, "unexpected character " + Describe(c));
}

// Digits, an optional fraction and exponent, and an optional suffix s, c or d
// that makes the number a float of that type. Most numbers are a few digits
// followed by a blank: those are read in one pass, the others from the start.
void TFormTextLexer::ReadNumber() {
  if (!ReadPlainInteger(FText[FPos] == '-'))
    ReadAnyNumber();
}

void TFormTextLexer::ReadAnyNumber() {
  const std::size_t start = FPos;
  FToken.Suffix = 0;
  if (Peek() == '-')
    ++FPos;
  while (IsDigit(Peek()))
    ++FPos;
  bool isFloat = false;
  if (Peek() == '.') {
    isFloat = true;
    for (++FPos; IsDigit(Peek());)
      ++FPos;
  }
  if ((Peek() == 'e' || Peek() == 'E') &&
      (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
    isFloat = true;
    for (FPos += 2; IsDigit(Peek());)
      ++FPos;
  }
  const std::string_view number = Slice(start, FPos);
  const char suffix = static_cast<char>(Peek() | 0x20);
  if (suffix == 's' || suffix == 'c' || suffix == 'd') {
    FToken.Suffix = suffix;
    isFloat = true;
    ++FPos;
  }
  CheckTokenEnd();
  if (!isFloat && ReadSmallInteger(number))
    return;
  if (!ParseDecimal(number, FToken.Float))
    Fail(start, "invalid number");
  FToken.Kind = isFloat ? TTokenKind::Float : TTokenKind::Integer;
  if (!isFloat) {
    // Rounding a whole number to an integer gives it exactly, if it fits in 64 bits.
    if (!CurrencyFromDecimal(FToken.Float, FToken.Integer))
      Fail(start, "integer out of range");
  }
}

// A whole number of up to 18 digits, the common case, is read directly: it
// fits in 64 bits whatever its digits. Longer ones go through the decimal.
bool TFormTextLexer::ReadSmallInteger(std::string_view number) {
  const bool negative = number.front() == '-';
  const std::string_view digits = number.substr(negative ? 1 : 0);
  if (digits.size() > 18)
    return false;
  std::int64_t value = 0;
  for (const char c : digits)
    value = value * 10 + (c - '0');
  FToken.Kind = TTokenKind::Integer;
  FToken.Integer = negative ? -value : value;
  return true;
}

// "$" and up to 16 hex digits: a 64-bit pattern, so $FFFFFFFFFFFFFFFF is -1.
void TFormTextLexer::ReadHexNumber() {
  const std::size_t start = FPos++;
  std::uint64_t value = 0;
  int digits = 0;
  for (; IsHexDigit(Peek()); ++FPos, ++digits)
    value = (value << 4) | HexValue(Peek());
  if (digits == 0)
    Fail(start, "hex digits expected after '$'");
  if (digits > 16)
    Fail(start, "integer out of range");
  CheckTokenEnd();
  FToken.Kind = TTokenKind::Integer;
  FToken.Integer = static_cast<std::int64_t>(value);
}

void TFormTextLexer::CheckTokenEnd() {
  if (IsIdentChar(Peek()) || Peek() == '.' || Peek() == '$') {
    Fail(FToken.Offset, "invalid number");
  }
}

// Quoted pieces and #n codes written without a blank between them.
void TFormTextLexer::ReadString() {
  FToken.Kind = TTokenKind::String;
  FToken.String.Units.clear();
  FToken.String.Wide = false;
  while (Peek() == '\'' || Peek() == '#') {
    if (Peek() == '\'') {
      ReadQuoted();
    } else {
      ReadCharCode();
    }
  }
}

// Each byte of an 8-bit form is one character of the user's code page; the
// bytes of a UTF-8 form are gathered and decoded once the piece is whole.
// A reader that only checks keeps neither.
void TFormTextLexer::AppendQuotedRun(std::string_view run) {
  if (FUtf8)
    FPiece += run;
  else if (FValues)
    AppendUnits(run);
}

void TFormTextLexer::AppendUnits(std::string_view run) {
  std::u16string& units = FToken.String.Units;
  const std::size_t before = units.size();
  units.resize(before + run.size());
  for (std::size_t i = 0; i < run.size(); ++i)
    units[before + i] = static_cast<char16_t>(static_cast<unsigned char>(run[i]));
}

// A quoted piece: runs of characters up to a quote or line end, a doubled
// quote standing for one.
void TFormTextLexer::ReadQuoted() {
  const std::size_t start = FPos++;
  FPiece.clear();
  for (;;) {
    const std::size_t runEnd = QuoteOrLineEnd(FText, FPos);
    AppendQuotedRun(Slice(FPos, runEnd));
    FPos = runEnd;
    if (Peek() != '\'')
      Fail(start, "unterminated string");
    ++FPos;
    if (Peek() != '\'')
      break;
    AppendQuotedRun(Slice(FPos, FPos + 1));
    ++FPos;
  }
  if (FUtf8)
    DecodeUtf8Piece(start);
}

// Quoted text of a UTF-8 form is read as characters: a non-ASCII one makes
// the string a Unicode string.
void TFormTextLexer::DecodeUtf8Piece(std::size_t start) {
  std::u16string& units = FToken.String.Units;
  const std::size_t before = units.size();
  if (Utf8ToUtf16(FPiece, units, false) != std::string_view::npos)
    Fail(start, "string is not valid UTF-8");
  for (std::size_t i = before; i < units.size(); ++i) {
    if (units[i] > 127)
      FToken.String.Wide = true;
  }
}

// "#" and a decimal code, or "#$" and a hex code, of at most 65535.
void TFormTextLexer::ReadCharCode() {
  const std::size_t start = FPos++;
  const bool hex = Peek() == '$';
  if (hex)
    ++FPos;
  char32_t code = 0;
  int digits = 0;
  for (; hex ? IsHexDigit(Peek()) : IsDigit(Peek()); ++FPos, ++digits) {
    code = code * (hex ? 16 : 10) + static_cast<char32_t>(HexValue(Peek()));
    if (code > MaxCharCode)
      Fail(start, "character code above 65535");
  }
  if (digits == 0)
    Fail(start, "character code expected after '#'");
  if (code > 127)
    FToken.String.Wide = true;
  FToken.String.Units += static_cast<char16_t>(code);
}

// "{", pairs of hex digits with blanks allowed between pairs, "}".
void TFormTextLexer::ReadBinary() {
  FToken.Kind = TTokenKind::Binary;
  FToken.Bytes.clear();
  const std::size_t start = FPos++;
  for (;;) {
    SkipBlanks();
    if (FPos >= FText.size())
      Fail(start, "unterminated binary data");
    if (Peek() == '}')
      break;
    if (!IsHexDigit(Peek()) || !IsHexDigit(Peek(1))) {
      Fail(IsHexDigit(Peek()) ? FPos + 1 : FPos, "hex digit pair expected in binary data");
    }
    if (FValues)
      FToken.Bytes += static_cast<char>(HexValue(Peek()) * 16 + HexValue(Peek(1)));
    FPos += 2;
  }
  ++FPos;
}

void TFormTextLexer::Fail(std::size_t offset, const std::string& message) const {
  // Lines end at LF, CR LF or a lone CR.
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset && i < FText.size(); ++i) {
    const bool crLf = FText[i] == '\r' && i + 1 < FText.size() && FText[i + 1] == '\n';
    if ((FText[i] == '\r' && !crLf) || FText[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  throw EFormStreamError("Invalid form text at line " + std::to_string(line) + ", column " +
                             std::to_string(offset - lineStart + 1) + ": " + message,
                         static_cast<int>(line));
}

}  // namespace migwizard
