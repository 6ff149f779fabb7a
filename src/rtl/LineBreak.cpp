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

}  // namespace migwizard
