#include "formstream/FormTextLexer.h"

#include <array>
#include <cstdio>

#include "floattext/FloatText.h"
#include "formstream/CharRun.h"
#include "formstream/FormStream.h"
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
  ckQuoted = 32,     // may stand in a run of quoted text: not a quote or a line end
  ckIdentChar = 64,  // letters, digits, "_" and bytes from 128 up
  ckNumberOn = 128,  // what may follow digits in a number, or wrongly end one:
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
    if (c != '\'' && c != '\r' && c != '\n')
      kind |= ckQuoted;
    if ((kind & (ckIdentStart | ckDigit)) != 0)
      kind |= ckIdentChar;
    if ((kind & ckIdentChar) != 0 || c == '.' || c == '$')
      kind |= ckNumberOn;
    kinds[static_cast<std::size_t>(c)] = kind;
  }
  return kinds;
}

constexpr TCharClasses CharKinds = MakeCharKinds();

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
bool IsIdentStart(char c) {
  return Is(c, ckIdentStart);
}
bool IsIdentChar(char c) {
  return Is(c, ckIdentChar);
}
bool IsSymbol(char c) {
  return Is(c, ckSymbol);
}

// Whether `text` spells the lower-case `word` in any case. A byte folded to
// lower case with | 0x20 equals a letter only if it is that letter in one of
// its two cases.
bool SpellsWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size())
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] | 0x20) != word[i])
      return false;
  }
  return true;
}

// A keyword that an identifier of its length and first letter may spell.
struct TKeywordSlot {
  std::string_view Word;  // lower case letters; empty for no keyword
  TFormKeyword Keyword = TFormKeyword::None;
};

constexpr std::size_t KeywordSlots = 32;

// Where the keywords of an identifier's length and first letter stand: no
// two keywords share a slot, so one look rules most identifiers out without
// a branch on the length.
constexpr std::size_t KeywordSlot(std::size_t length, char first) {
  return (length * 7 + (static_cast<unsigned char>(first) & 0x1F)) % KeywordSlots;
}

constexpr std::array<TKeywordSlot, KeywordSlots> MakeKeywordSlots() {
  const TKeywordSlot keywords[] = {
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
  for (const TKeywordSlot& keyword : keywords) {
    TKeywordSlot& slot = slots[KeywordSlot(keyword.Word.size(), keyword.Word[0])];
    if (slot.Keyword != TFormKeyword::None)
      throw "two keywords share a slot";  // stops the constant evaluation
    slot = keyword;
  }
  return slots;
}

constexpr std::array<TKeywordSlot, KeywordSlots> KeywordSlotTable = MakeKeywordSlots();

// The keyword an identifier spells, if any.
TFormKeyword KeywordOf(std::string_view ident) {
  const TKeywordSlot& slot = KeywordSlotTable[KeywordSlot(ident.size(), ident[0])];
  return SpellsWord(ident, slot.Word) ? slot.Keyword : TFormKeyword::None;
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

void TFormTextLexer::Next() {
  SkipBlanks();
  FToken.Offset = FPos;
  FToken.Keyword = TFormKeyword::None;
  if (FPos >= FText.size()) {
    FToken.Kind = TTokenKind::End;
    FToken.Text = Slice(FPos, FPos);
    return;
  }
  const char c = FText[FPos];
  if (IsIdentStart(c)) {
    ReadIdent();
  } else if (IsSymbol(c)) {
    FToken.Kind = TTokenKind::Symbol;
    FToken.Symbol = c;
    ++FPos;
  } else if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) {
    ReadNumber();
  } else if (c == '$') {
    ReadHexNumber();
  } else if (c == '\'' || c == '#') {
    ReadString();
  } else if (c == '{') {
    ReadBinary();
  } else {
    FailUnexpected(c);
  }
  FToken.Text = Slice(FToken.Offset, FPos);
}

// Out of line, so that building the message costs Next nothing.
void TFormTextLexer::FailUnexpected(char c) const {
  Fail(FPos, "unexpected character " + Describe(c));
}

// Most tokens follow one blank or none, which two single looks settle; the
// longer runs are an indent after a line end.
void TFormTextLexer::SkipBlanks() {
  const auto isBlank = [this](std::size_t i) { return i < FText.size() && Is(FText[i], ckBlank); };
  if (!isBlank(FPos))
    return;
  if (!isBlank(FPos + 1)) {
    ++FPos;
    return;
  }
  FPos = CharRunEnd(FText, FPos + 2, CharKinds, ckBlank);
}

void TFormTextLexer::ReadIdent() {
  FToken.Kind = TTokenKind::Ident;
  const std::size_t start = FPos;
  FPos = CharRunEnd(FText, start + 1, CharKinds, ckIdentChar);
  FToken.Keyword = KeywordOf(Slice(start, FPos));
}

// Digits, an optional fraction and exponent, and an optional suffix s, c or d
// that makes the number a float of that type. Most numbers are a few digits
// followed by a blank: those are read in one pass, the others from the start.
void TFormTextLexer::ReadNumber() {
  if (!ReadPlainInteger())
    ReadAnyNumber();
}

// Up to 18 digits, after a "-" or not, that nothing may continue: their
// value fits in 64 bits. False, having read nothing, for any other number.
bool TFormTextLexer::ReadPlainInteger() {
  const std::size_t size = FText.size();
  const bool negative = FText[FPos] == '-';
  std::size_t pos = FPos + (negative ? 1 : 0);
  const std::size_t digitsStart = pos;
  std::int64_t value = 0;
  for (; pos < size && IsDigit(FText[pos]) && pos - digitsStart < 18; ++pos)
    value = value * 10 + (FText[pos] - '0');
  if (pos < size && Is(FText[pos], ckNumberOn))
    return false;
  FToken.Kind = TTokenKind::Integer;
  FToken.Integer = negative ? -value : value;
  FPos = pos;
  return true;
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

// A quoted piece: runs of characters up to a quote or line end, a doubled
// quote standing for one.
void TFormTextLexer::ReadQuoted() {
  const std::size_t start = FPos++;
  FPiece.clear();
  for (;;) {
    const std::size_t runEnd = CharRunEnd(FText, FPos, CharKinds, ckQuoted);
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

// Each byte of an 8-bit form is one character of the user's code page; the
// bytes of a UTF-8 form are gathered and decoded once the piece is whole.
void TFormTextLexer::AppendQuotedRun(std::string_view run) {
  if (FUtf8) {
    FPiece += run;
    return;
  }
  if (!FValues)
    return;
  std::u16string& units = FToken.String.Units;
  const std::size_t before = units.size();
  units.resize(before + run.size());
  for (std::size_t i = 0; i < run.size(); ++i)
    units[before + i] = static_cast<char16_t>(static_cast<unsigned char>(run[i]));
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
