// Runs of bytes of one class, as the form text lexer and the binary reader's
// name checks look for them: a table gives each byte its class bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace migwizard {

using TCharClasses = std::array<std::uint8_t, 256>;

// The end of the run from `pos` of bytes whose class has a bit of `kinds`.
inline std::size_t CharRunEnd(std::string_view text, std::size_t pos, const TCharClasses& classes,
                              std::uint8_t kinds) {
  const auto classOf = [&](std::size_t i) { return classes[static_cast<unsigned char>(text[i])]; };
  // Four bytes to a bounds check while four remain; runs are short, so each
  // byte is tested on its own.
  for (; pos + 4 <= text.size(); pos += 4) {
    for (std::size_t i = 0; i < 4; ++i) {
      if ((classOf(pos + i) & kinds) == 0)
        return pos + i;
    }
  }
  while (pos < text.size() && (classOf(pos) & kinds) != 0)
    ++pos;
  return pos;
}

}  // namespace migwizard
