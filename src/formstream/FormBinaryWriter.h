// Writes the values of a binary component stream, choosing each value's type
// the way Delphi's writer does: the smallest integer type that holds a number,
// and for strings the type the Unicode IDEs pick (see StringValue).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formstream/OutputBuffer.h"

namespace migwizard {

// A string read from text: its units (bytes of quoted text, or the codes of
// #n), and whether a code above 127 made it a Unicode string.
struct TStringValue {
  std::u16string Units;
  bool Wide = false;
};

class TFormBinaryWriter {
 public:
  // The reader gathers each value whole for it (see TNullBinaryWriter).
  static constexpr bool Writes = true;

  // The stream written so far.
  std::string& Bytes() { return FBytes.String(); }
  // Room for `size` bytes of stream in all, taken as the stream grows.
  void Reserve(std::size_t size) { FBytes.Reserve(size); }

  void Byte(std::uint8_t value) { FBytes.Append(static_cast<char>(value)); }
  void Raw(std::string_view bytes) { FBytes.Append(bytes); }
  void UInt(std::uint64_t value, int size);
  // A length byte and the bytes; the caller keeps names to 255 bytes.
  void ShortString(std::string_view text);
  // vaInt8, vaInt16, vaInt32 or vaInt64, whichever is the smallest to hold it.
  void Integer(std::int64_t value);
  // An 8-bit string: vaString up to 255 bytes, else vaLString. A Unicode
  // string: vaUTF8String when its UTF-8 form is shorter than its UTF-16 form
  // (or as long, for an item of a list), else vaWString; a string with half a
  // surrogate pair is always vaWString, which keeps it exactly.
  void StringValue(const TStringValue& value, bool listItem);

 private:
  TOutputBuffer FBytes;
};

}  // namespace migwizard
