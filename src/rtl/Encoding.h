// Text file encodings and the Unicode conversions behind them.
//
// A text file is read into the system's internal text and written back in the
// encoding it came in, so that nothing is lost on the way:
//   - `Default`: 8-bit text in the user's code page; the bytes are the text and
//     come back byte for byte.
//   - `UTF8`: the text after the mark EF BB BF; held as it is (internal text is
//     UTF-8 for the Unicode kinds) and written back with its mark.
//   - `Unicode`: UTF-16 little-endian after the mark FF FE; held as UTF-8 and
//     written back as UTF-16 with its mark.
// A UTF-16 code unit that is half of a surrogate pair without its other half is
// held as the three-byte form of its code (ED A0..BF xx), so that it, too, comes
// back exactly; the other conversions of this file reject that form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rtl/Exceptions.h"

namespace migwizard {

enum class TEncodingKind { Default, UTF8, Unicode };

// The encoding a text was read with, which writes it back.
struct TEncoding {
  TEncodingKind Kind = TEncodingKind::Default;
  // A byte-order mark stood before the text.
  bool HasPreamble = false;

  static TEncoding Default() { return {TEncodingKind::Default, false}; }
  static TEncoding UTF8(bool preamble = true) { return {TEncodingKind::UTF8, preamble}; }
  static TEncoding Unicode() { return {TEncodingKind::Unicode, true}; }
  bool operator==(const TEncoding&) const = default;
};

// Text that cannot be converted to or from an encoding without changing it.
class EEncodingError : public EInOutError {
 public:
  using EInOutError::EInOutError;
};

// The encoding the mark at the start of a text file's bytes names (see
// ReadTextFile), without reading the text.
TEncoding MarkedEncoding(std::string_view bytes);

// Reads the bytes of a whole text file: FF FE (in a file longer than one byte)
// means Unicode, EF BB BF (in a file longer than two bytes) means UTF8, anything
// else Default. `text` receives the internal text without the mark. Throws
// EEncodingError naming `fileName` when UTF-16 text has an odd number of bytes.
void ReadTextFile(std::string_view bytes, TEncoding& enc, std::string& text,
                  const std::string& fileName);
// The same for bytes that are not needed afterwards: 8-bit and UTF-8 text
// becomes the text in place, without a copy.
void ReadTextFileInPlace(std::string&& bytes, TEncoding& enc, std::string& text,
                         const std::string& fileName);
// The text of a text file's bytes as ReadTextFile reads it, as a view: of the
// bytes themselves for 8-bit and UTF-8 text, of `decoded` for UTF-16.
std::string_view ReadTextView(std::string_view bytes, TEncoding& enc, std::string& decoded,
                              const std::string& fileName);

// The bytes of internal text in the encoding, without a mark (so that pieces
// can be appended one after the other). For Unicode the text must consist of
// whole UTF-8 sequences; text cut inside a character goes through TTextEncoder.
// Throws EEncodingError when the text is not valid UTF-8 for Unicode.
std::string EncodeText(std::string_view text, const TEncoding& enc);

// The mark to write before the text: FF FE for Unicode, EF BB BF for UTF-8 read
// with a mark, nothing otherwise.
std::string EncodingPreamble(const TEncoding& enc);

// Encodes internal text handed over in pieces that may end inside a UTF-8
// sequence (tokens of an 8-bit scanner): an incomplete sequence at the end of a
// piece waits for the next one.
class TTextEncoder {
 public:
  explicit TTextEncoder(const TEncoding& enc) : FEncoding(enc) {}

  // The bytes of every character completed by this piece.
  std::string Append(std::string_view piece);
  // Ends the text; throws EEncodingError when a character is still incomplete.
  void Finish() const;

 private:
  TEncoding FEncoding;
  std::string FPending;
};

// Unicode helpers shared with the component streams.

// Appends the UTF-8 form of a code point (surrogate codes get the three-byte form).
void AppendUtf8(std::string& out, char32_t code);

// UTF-16 code units to UTF-8; a lone surrogate gets the three-byte form of its code.
std::string Utf16ToUtf8(std::u16string_view units);

// Decodes UTF-8 into UTF-16 code units, appending to `units`. Overlong forms,
// codes above U+10FFFF and stray bytes are invalid; the three-byte form of a
// surrogate code is accepted only when `acceptSurrogates` is set. Returns the
// offset of the first invalid byte, or std::string_view::npos when all is valid.
std::size_t Utf8ToUtf16(std::string_view utf8, std::u16string& units, bool acceptSurrogates);

// The number of bytes of the UTF-8 form of the UTF-16 units (pairs count 4).
std::size_t Utf8Length(std::u16string_view units);

}  // namespace migwizard
