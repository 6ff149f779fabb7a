// The codes of a binary component stream: the value types that precede each
// property value, the flags of an object's prefix byte, and the limits both
// converters keep.
#pragma once

#include <cstdint>
#include <string_view>

namespace migwizard {

enum TValueType : std::uint8_t {
  vaNull = 0x00,  // a Null value; elsewhere the end of a list
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaExtended = 0x05,
  vaString = 0x06,
  vaIdent = 0x07,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaBinary = 0x0A,
  vaSet = 0x0B,
  vaLString = 0x0C,
  vaNil = 0x0D,
  vaCollection = 0x0E,
  vaSingle = 0x0F,
  vaCurrency = 0x10,
  vaDate = 0x11,
  vaWString = 0x12,
  vaInt64 = 0x13,
  vaUTF8String = 0x14,
  vaDouble = 0x15,
};

// Flags of the prefix byte F0 | flags that may open an object.
enum TFilerFlag : std::uint8_t { ffInherited = 1, ffChildPos = 2, ffInline = 4 };
inline constexpr std::uint8_t PrefixMark = 0xF0;

inline constexpr std::string_view FormSignature = "TPF0";

// Objects, lists and collections nest at most this deep; deeper input is
// rejected instead of exhausting the stack.
inline constexpr int MaxNesting = 256;

// The longest string a vaString holds (longer ones are vaLString).
inline constexpr std::size_t MaxShortString = 255;

}  // namespace migwizard
