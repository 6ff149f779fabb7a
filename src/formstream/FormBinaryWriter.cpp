/*
 * Appends stream values to FBytes, numbers lowest byte first. Integer picks the smallest signed
 * type that holds a value, and StringValue chooses between the 8-bit, UTF-8 and UTF-16 string
 * types by the value's kind and length. HasLoneSurrogate keeps unpaired UTF-16 halves out of
 * UTF-8.
 */
#include "formstream/FormBinaryWriter.h"

#include "formstream/FormValueType.h"
#include "rtl/Encoding.h"
#include "rtl/Exceptions.h"

namespace migwizard {

namespace {

bool HasLoneSurrogate(std::u16string_view units) {
  // A high half followed by a low half is skipped as a pair; any other surrogate unit is lone, so
  // D83D followed by 'a' returns true.
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Writes `size` bytes, lowest first, so 0x1234 at size 2 gives 34 12; higher bytes are dropped.
void TFormBinaryWriter::UInt(std::uint64_t value, int size) {
  char* out = FBytes.Extend(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i)
    out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void TFormBinaryWriter::ShortString(std::string_view text) {
  Assert(text.size() <= MaxShortString, "ShortString: longer than 255 bytes");
  char* out = FBytes.Extend(1 + text.size());
  out[0] = static_cast<char>(text.size());
  CopyBytes(out + 1, text);
}

void TFormBinaryWriter::Integer(std::int64_t value) {
  // The cast keeps two's complement, so -128 is written as 0x80.
  if (value >= INT8_MIN && value <= INT8_MAX) {
    Byte(vaInt8);
    UInt(static_cast<std::uint64_t>(value), 1);
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    Byte(vaInt16);
    UInt(static_cast<std::uint64_t>(value), 2);
  } else if (value >= INT32_MIN && value <= INT32_MAX) {
    Byte(vaInt32);
    UInt(static_cast<std::uint64_t>(value), 4);
  } else {
    Byte(vaInt64);
    UInt(static_cast<std::uint64_t>(value), 8);
  }
}

void TFormBinaryWriter::StringValue(const TStringValue& value, bool listItem) {
  const std::u16string& units = value.Units;
  if (!value.Wide) {
    // Each unit is one 8-bit character.
    if (units.size() <= MaxShortString) {
      Byte(vaString);
      Byte(static_cast<std::uint8_t>(units.size()));
    } else {
      Byte(vaLString);
      UInt(units.size(), 4);
    }
    char* out = FBytes.Extend(units.size());
    for (const char16_t unit : units)
      *out++ = static_cast<char>(unit);
    return;
  }
  const std::size_t utf8Length = Utf8Length(units), utf16Length = units.size() * 2;
  // On a tie UTF-8 is chosen only for a list item: two U+0416 units take 4 bytes either way.
  const bool utf8 = listItem ? utf8Length <= utf16Length : utf8Length < utf16Length;
  // A lone half has no UTF-8 form, so it goes to vaWString.
  if (utf8 && !HasLoneSurrogate(units)) {
    const std::string text = Utf16ToUtf8(units);
    Byte(vaUTF8String);
    UInt(text.size(), 4);
    Raw(text);
    return;
  }
  Byte(vaWString);
  // The count is in units, not bytes.
  UInt(units.size(), 4);
  char* out = FBytes.Extend(units.size() * 2);
  for (const char16_t unit : units) {
    *out++ = static_cast<char>(unit & 0xFF);
    *out++ = static_cast<char>(unit >> 8);
  }
}

}  // namespace migwizard
