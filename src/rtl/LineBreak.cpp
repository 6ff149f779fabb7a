#include "rtl/LineBreak.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

namespace migwizard {

std::string_view LineBreakOf(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos)
    return "\r\n";
  if (text[at] == '\n')
    return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

std::size_t IndentStart(std::string_view text, std::size_t offset) {
  std::size_t start = std::min(offset, text.size());
  while (start > 0 && (text[start - 1] == ' ' || text[start - 1] == '\t'))
    --start;
  if (start > 0 && text[start - 1] != '\n' && text[start - 1] != '\r')
    return std::string_view::npos;
  return start;
}

namespace {

// The line ends in text[from, to) of a text of `size` bytes: every LF, and
// every CR that no LF follows. Written without branches so that it runs
// over many bytes at once.
int CountLineEnds(const char* text, std::size_t from, std::size_t to, std::size_t size) {
  const std::size_t paired = std::min(to, size - 1);  // a byte follows these
  int count = 0;
  std::size_t i = from;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each compared with the byte after it (so a
  // block of sixteen reads seventeen, all before `size`). Each of sixteen
  // byte counters takes the line ends of its column, and is added up before
  // it can pass 255.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= paired) {
    __m128i columns = zero;
    for (int block = 0; block < 255 && i + 16 <= paired; ++block, i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 1));
      const __m128i ends =
          _mm_or_si128(_mm_cmpeq_epi8(bytes, lf),
                       _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr)));
      columns = _mm_sub_epi8(columns, ends);  // a match is -1
    }
    const __m128i sums = _mm_sad_epu8(columns, zero);
    count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
  }
#endif
  for (; i < paired; ++i)
    count += static_cast<int>(text[i] == '\n') +
             static_cast<int>((text[i] == '\r') & (text[i + 1] != '\n'));
  if (i < to)
    count += static_cast<int>(text[i] == '\n' || text[i] == '\r');
  return count;
}

}  // namespace

int TLineCounter::LineAt(std::size_t offset) {
  const std::size_t to = std::min(offset, FText.size());
  if (FCounted < to) {
    FLine += CountLineEnds(FText.data(), FCounted, to, FText.size());
    FCounted = to;
  }
  return FLine;
}

}  // namespace migwizard
