#include "rtl/Letters.h"

#include <algorithm>
#include <iterator>

namespace migwizard {

namespace {

struct TCodeRange {
  char32_t First;
  char32_t Last;
};

// The code points above U+007F that end a word: the punctuation, spaces,
// separators and symbols of the blocks that source text and its comments
// use (Latin-1, the scripts' own stops and quotes, general punctuation,
// currency, letter-like and number-form symbols, arrows to miscellaneous
// symbols, CJK punctuation, full-width forms, emoji). Sorted, disjoint.
constexpr TCodeRange NonLetters[] = {
    {0x0080, 0x00A9}, {0x00AB, 0x00B4}, {0x00B6, 0x00B9},   {0x00BB, 0x00BF}, {0x00D7, 0x00D7},
    {0x00F7, 0x00F7}, {0x02C2, 0x02C5}, {0x02D2, 0x02DF},   {0x02E5, 0x02EB}, {0x02ED, 0x02ED},
    {0x02EF, 0x02FF}, {0x0375, 0x0375}, {0x037E, 0x037E},   {0x0384, 0x0385}, {0x0387, 0x0387},
    {0x03F6, 0x03F6}, {0x055A, 0x055F}, {0x0589, 0x058A},   {0x058D, 0x058F}, {0x05BE, 0x05BE},
    {0x05C0, 0x05C0}, {0x05C3, 0x05C3}, {0x05C6, 0x05C6},   {0x05F3, 0x05F4}, {0x0606, 0x060F},
    {0x061B, 0x061B}, {0x061D, 0x061F}, {0x066A, 0x066D},   {0x06D4, 0x06D4}, {0x0964, 0x0965},
    {0x0970, 0x0970}, {0x0E3F, 0x0E3F}, {0x0E4F, 0x0E4F},   {0x0E5A, 0x0E5B}, {0x10FB, 0x10FB},
    {0x1360, 0x1368}, {0x1680, 0x1680}, {0x2000, 0x200B},   {0x200E, 0x2070}, {0x2074, 0x207E},
    {0x2080, 0x208E}, {0x20A0, 0x20CF}, {0x2100, 0x2101},   {0x2103, 0x2106}, {0x2108, 0x2109},
    {0x2114, 0x2114}, {0x2116, 0x2118}, {0x211E, 0x2123},   {0x2125, 0x2125}, {0x2127, 0x2127},
    {0x2129, 0x2129}, {0x212E, 0x212E}, {0x213A, 0x213B},   {0x2140, 0x2144}, {0x214A, 0x214D},
    {0x214F, 0x215F}, {0x2189, 0x218B}, {0x2190, 0x2BFF},   {0x2E00, 0x2E7F}, {0x3000, 0x3004},
    {0x3008, 0x3020}, {0x3030, 0x3030}, {0x3036, 0x3037},   {0x303D, 0x303F}, {0x309B, 0x309C},
    {0x30A0, 0x30A0}, {0x30FB, 0x30FB}, {0xFD3E, 0xFD3F},   {0xFE10, 0xFE19}, {0xFE30, 0xFE6F},
    {0xFEFF, 0xFEFF}, {0xFF01, 0xFF0F}, {0xFF1A, 0xFF20},   {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65},
    {0xFFE0, 0xFFEE}, {0xFFF9, 0xFFFD}, {0x1F000, 0x1FAFF},
};

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

bool IsCharAlphaA(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
    return true;
  if (c >= 0xC0)
    return c != 0xD7 && c != 0xF7;
  switch (c) {
    case 0x83:  // f with hook
    case 0x8A:  // S caron
    case 0x8C:  // OE
    case 0x8E:  // Z caron
    case 0x9A:  // s caron
    case 0x9C:  // oe
    case 0x9E:  // z caron
    case 0x9F:  // Y diaeresis
    case 0xAA:  // feminine ordinal
    case 0xB5:  // micro
    case 0xBA:  // masculine ordinal
      return true;
    default:
      return false;
  }
}

bool IsUnicodeLetter(char32_t code) {
  if (code < 0x80)
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
  const auto after = std::upper_bound(std::begin(NonLetters), std::end(NonLetters), code,
                                      [](char32_t c, const TCodeRange& r) { return c < r.First; });
  return after == std::begin(NonLetters) || code > std::prev(after)->Last;
}

std::size_t Utf8CharAt(std::string_view text, std::size_t pos, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  code = lead;
  // The sequence's length and the smallest code it may spell.
  std::size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
  } else {
    return 1;
  }
  if (text.size() - pos < length)
    return 1;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c))
      return 1;
    value = (value << 6) | (c & 0x3F);
  }
  if (value < least || value > 0x10FFFF)
    return 1;
  code = value;
  return length;
}

std::size_t Utf8LetterEnd(std::string_view text, std::size_t pos) {
  char32_t code = 0;
  const std::size_t length = Utf8CharAt(text, pos, code);
  const bool stray = length == 1 && code >= 0x80;
  return stray || IsUnicodeLetter(code) ? pos + length : pos;
}

}  // namespace migwizard
