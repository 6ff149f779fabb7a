#include "rtl/LineBreak.h"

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

namespace {

// The line ends in text[from, to) of a text of `size` bytes: every LF, and
// every CR that no LF follows. Written without branches so that it runs
// over many bytes at once.
int CountLineEnds(const char* text, std::size_t from, std::size_t to, std::size_t size) {
  const std::size_t paired = std::min(to, size - 1);  // a byte follows these
  int count = 0;
  std::size_t i = from;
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
