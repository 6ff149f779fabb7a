// Cuts the text form of a component stream into tokens: identifiers, integer
// and float numbers, strings (quoted pieces and #n codes written together),
// hex data in braces, and one-character symbols. Blanks and line ends separate
// tokens; anything else raises EFormStreamError naming the line and column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "floattext/FloatDecimal.h"
#include "formstream/FormBinaryWriter.h"

namespace migwizard {

enum class TTokenKind { End, Ident, Integer, Float, String, Binary, Symbol };

// The words the text form gives a meaning, recognised once when an identifier
// is cut (in any case), so that the reader tests them without comparing text.
enum class TFormKeyword : std::uint8_t {
  None,
  Object,
  Inherited,
  Inline,
  End,
  Item,
  True,
  False,
  Nil,
  Null
};

// The fields a token's kind names hold its value; the others keep whatever an
// earlier token left there.
struct TFormToken {
  TTokenKind Kind = TTokenKind::End;
  TFormKeyword Keyword = TFormKeyword::None;  // Ident
  std::size_t Offset = 0;                     // of the first character in the text
  std::string_view Text;     // the token as written (a string's or hex data's whole extent)
  std::int64_t Integer = 0;  // Integer
  TDecimal Float;            // Float
  char Suffix = 0;           // Float: 's', 'c', 'd' (lower case) or 0
  TStringValue String;       // String
  std::string Bytes;         // Binary
  char Symbol = 0;           // Symbol
};

class TFormTextLexer {
 public:
  // `utf8`: quoted text is UTF-8 (a form read from a Unicode file), not
  // 8-bit characters of the user's code page. Without `values`, a string's
  // characters and hex data's bytes are checked but not kept: the tokens
  // hold no String or Bytes (for a reader that only checks the text).
  explicit TFormTextLexer(std::string_view text, bool utf8 = false, bool values = true)
      : FText(text), FUtf8(utf8), FValues(values) {}

  // Moves to the next token; the first call reads the first one.
  void Next();
  const TFormToken& Token() const { return FToken; }

  // Raises EFormStreamError with the line and column of the offset.
  [[noreturn]] void Fail(std::size_t offset, const std::string& message) const;

 private:
  [[gnu::noinline, noreturn]] void FailUnexpected(char c) const;
  [[gnu::noinline]] void ReadOther(char c, std::uint8_t start);
  [[gnu::noinline]] void ReadOtherKind(char c, std::uint8_t start);
  // Out of line, so that Next needs no registers for a run of blanks: most
  // tokens follow one blank or none.
  [[gnu::noinline]] void NextAfterIndent(std::size_t pos);
  [[gnu::always_inline]] inline void ReadToken(std::size_t pos);
  bool IsBlankAt(std::size_t pos) const;
  std::size_t BlanksEnd(std::size_t pos) const;
  void SkipBlanks();
  void ReadNumber();
  [[gnu::always_inline]] inline bool ReadPlainInteger(bool negative);
  void ReadAnyNumber();
  bool ReadSmallInteger(std::string_view number);
  void ReadHexNumber();
  void ReadString();
  void ReadQuoted();
  [[gnu::always_inline]] inline void AppendQuotedRun(std::string_view run);
  [[gnu::noinline]] void AppendUnits(std::string_view run);
  void DecodeUtf8Piece(std::size_t start);
  void ReadCharCode();
  void ReadBinary();
  void CheckTokenEnd();
  char Peek(std::size_t ahead = 0) const;
  std::string_view Slice(std::size_t from, std::size_t to) const;

  std::string_view FText;
  bool FUtf8;
  bool FValues;
  std::size_t FPos = 0;
  TFormToken FToken;
  std::string FPiece;  // a quoted piece's bytes in a UTF-8 form, reused
};

// Whether a token is the identifier `word`, compared without regard to case.
bool IsWord(const TFormToken& token, std::string_view word);

}  // namespace migwizard
