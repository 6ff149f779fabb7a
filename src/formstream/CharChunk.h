// Sixteen bytes of a text tested at once (SSE2), each byte a bit of a mask:
// the classes of characters the form text lexer and the form walk's scanner
// look for. Without SSE2 the runs are read byte by byte.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formstream/CharRun.h"

namespace migwizard {

#if defined(__SSE2__)
constexpr std::size_t ChunkSize = 16;

inline __m128i LoadChunk(const char* text) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
}

inline unsigned ChunkBits(__m128i mask) {
  return static_cast<unsigned>(_mm_movemask_epi8(mask));
}

inline __m128i BytesEqual(__m128i chunk, char c) {
  return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c));
}

// Bytes from `first` to `last`: shifted so that `first` becomes the lowest
// signed byte, one signed comparison tells them.
inline __m128i BytesBetween(__m128i chunk, char first, char last) {
  const auto shift = static_cast<char>(0x80 - static_cast<unsigned char>(first));
  const auto bound = static_cast<char>(0x80 + (last - first) + 1);
  return _mm_cmplt_epi8(_mm_add_epi8(chunk, _mm_set1_epi8(shift)), _mm_set1_epi8(bound));
}

// The space, the tab and the line break characters.
inline __m128i BlankBytes(__m128i chunk) {
  return _mm_or_si128(_mm_or_si128(BytesEqual(chunk, ' '), BytesEqual(chunk, '\r')),
                      BytesBetween(chunk, '\t', '\n'));
}
#endif

// The end of the run of blanks from `pos`; `classes` and `kinds` tell the
// same bytes one at a time, where fewer than sixteen remain.
inline std::size_t BlankRunEnd(std::string_view text, std::size_t pos, const TCharClasses& classes,
                               std::uint8_t kinds) {
#if defined(__SSE2__)
  for (; pos + ChunkSize <= text.size(); pos += ChunkSize) {
    const unsigned outside = ~ChunkBits(BlankBytes(LoadChunk(text.data() + pos))) & 0xFFFF;
    if (outside != 0)
      return pos + static_cast<std::size_t>(std::countr_zero(outside));
  }
#endif
  return CharRunEnd(text, pos, classes, kinds);
}

// The first quote or line break from `pos` (where a quoted piece of a form
// text stops), or the text's end.
inline std::size_t QuoteOrLineEnd(std::string_view text, std::size_t pos) {
#if defined(__SSE2__)
  for (; pos + ChunkSize <= text.size(); pos += ChunkSize) {
    const __m128i chunk = LoadChunk(text.data() + pos);
    const unsigned stops = ChunkBits(_mm_or_si128(
        BytesEqual(chunk, '\''), _mm_or_si128(BytesEqual(chunk, '\r'), BytesEqual(chunk, '\n'))));
    if (stops != 0)
      return pos + static_cast<std::size_t>(std::countr_zero(stops));
  }
#endif
  while (pos < text.size() && text[pos] != '\'' && text[pos] != '\r' && text[pos] != '\n')
    ++pos;
  return pos;
}

}  // namespace migwizard
