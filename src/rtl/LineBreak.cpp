#include "rtl/LineBreak.h"

namespace migwizard {

std::string_view LineBreakOf(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos)
    return "\r\n";
  if (text[at] == '\n')
    return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

int TLineCounter::LineAt(std::size_t offset) {
  for (; FCounted < offset && FCounted < FText.size(); ++FCounted) {
    const char c = FText[FCounted];
    if (c == '\n' || (c == '\r' && (FCounted + 1 >= FText.size() || FText[FCounted + 1] != '\n')))
      ++FLine;
  }
  return FLine;
}

}  // namespace migwizard
