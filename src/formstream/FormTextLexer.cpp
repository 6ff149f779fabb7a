#include "formstream/FormTextLexer.h"

#include <array>
#include <cstdio>

#include "floattext/FloatText.h"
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
};

constexpr std::array<std::uint8_t, 256> MakeCharKinds() {
  std::array<std::uint8_t, 256> kinds{};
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
    kinds[static_cast<std::size_t>(c)] = kind;
  }
  return kinds;
}

constexpr std::array<std::uint8_t, 256> CharKinds = MakeCharKinds();

bool Is(char c, std::uint8_t kinds) {
  return (CharKinds[static_cast<unsigned char>(c)] & kinds) != 0;
}
bool IsBlank(char c) {
  return Is(c, ckBlank);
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
  return Is(c, ckIdentStart | ckDigit);
}
bool IsSymbol(char c) {
  return c != '\0' && std::string_view("=:[]()<>,.+").find(c) != std::string_view::npos;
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

char TFormTextLexer::Peek(std::size_t ahead) const {
  return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0';
}

void TFormTextLexer::Next() {
  SkipBlanks();
  ResetToken();
  FToken.Offset = FPos;
  const char c = Peek();
  if (FPos >= FText.size()) {
    FToken.Kind = TTokenKind::End;
  } else if (IsIdentStart(c)) {
    ReadIdent();
  } else if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) {
    ReadNumber();
  } else if (c == '$') {
    ReadHexNumber();
  } else if (c == '\'' || c == '#') {
    ReadString();
  } else if (c == '{') {
    ReadBinary();
  } else if (IsSymbol(c)) {
    FToken.Kind = TTokenKind::Symbol;
    FToken.Symbol = c;
    ++FPos;
  } else {
    Fail(FPos, "unexpected character " + Describe(c));
  }
  FToken.Text = FText.substr(FToken.Offset, FPos - FToken.Offset);
}

// Clears the token for the next one; its strings keep their room, so that a
// token costs no allocation once the lexer has seen one of each kind.
void TFormTextLexer::ResetToken() {
  FToken.Kind = TTokenKind::End;
  FToken.Integer = 0;
  FToken.Float.Negative = false;
  FToken.Float.Digits.clear();
  FToken.Float.Exponent = 0;
  FToken.Suffix = 0;
  FToken.String.Units.clear();
  FToken.String.Wide = false;
  FToken.Bytes.clear();
  FToken.Symbol = 0;
}

void TFormTextLexer::SkipBlanks() {
  while (FPos < FText.size() && IsBlank(FText[FPos]))
    ++FPos;
}

void TFormTextLexer::ReadIdent() {
  FToken.Kind = TTokenKind::Ident;
  while (FPos < FText.size() && IsIdentChar(FText[FPos]))
    ++FPos;
}

// Digits, an optional fraction and exponent, and an optional suffix s, c or d
// that makes the number a float of that type.
void TFormTextLexer::ReadNumber() {
  const std::size_t start = FPos;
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
  const std::string_view number = FText.substr(start, FPos - start);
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
  while (Peek() == '\'' || Peek() == '#') {
    if (Peek() == '\'') {
      ReadQuoted();
    } else {
      ReadCharCode();
    }
  }
}

void TFormTextLexer::ReadQuoted() {
  const std::size_t start = FPos++;
  std::string& piece = FPiece;
  piece.clear();
  for (;;) {
    if (FPos >= FText.size() || Peek() == '\r' || Peek() == '\n') {
      Fail(start, "unterminated string");
    }
    const char c = FText[FPos++];
    if (c == '\'') {
      if (Peek() != '\'')
        break;
      ++FPos;
    }
    piece += c;
  }
  AppendQuotedText(start, piece);
}

// Quoted text of a UTF-8 form is read as characters: a non-ASCII one makes
// the string a Unicode string. Otherwise each byte is one character of the
// user's code page.
void TFormTextLexer::AppendQuotedText(std::size_t start, const std::string& piece) {
  std::u16string& units = FToken.String.Units;
  if (!FUtf8) {
    for (const char c : piece)
      units += static_cast<char16_t>(static_cast<unsigned char>(c));
    return;
  }
  const std::size_t before = units.size();
  if (Utf8ToUtf16(piece, units, false) != std::string_view::npos)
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
