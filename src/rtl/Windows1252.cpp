#include "rtl/Windows1252.h"

#include <array>

#include "rtl/Encoding.h"

namespace migwizard {

namespace {

// The code points of the bytes 0x80 to 0x9F; from 0xA0 on a byte is its own
// code point (Latin-1).
constexpr std::array<char16_t, 32> HighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

char32_t CodeOfByte(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0)
    return HighControlRange[byte - 0x80];
  return byte;
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      result += c;
    else
      AppendUtf8(result, CodeOfByte(byte));
  }
  return result;
}

}  // namespace migwizard
