// Words compared without regard to case eight letters at once: the first
// eight bytes of a word, each folded with | 0x20, packed into one integer
// (the first byte lowest). A byte folded so equals a letter only if it is
// that letter in one of its two cases, so one comparison with a lower-case
// keyword's packed letters tells whether a word spells it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace migwizard {

constexpr std::size_t PackedLetters = 8;

// The first eight bytes of `word` (fewer if it is shorter), folded and packed.
constexpr std::uint64_t PackFolded(std::string_view word) {
  std::uint64_t packed = 0;
  const std::size_t count = std::min(word.size(), PackedLetters);
  for (std::size_t i = 0; i < count; ++i)
    packed |= std::uint64_t{static_cast<unsigned char>(word[i] | 0x20)} << (8 * i);
  return packed;
}

// PackFolded of the `length` bytes at `start` in `text`, read in one load
// where eight bytes of the text remain.
inline std::uint64_t FoldedLetters(std::string_view text, std::size_t start, std::size_t length) {
  if constexpr (std::endian::native == std::endian::little) {
    if (start + PackedLetters <= text.size()) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + start, PackedLetters);
      const std::uint64_t kept =
          length >= PackedLetters ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
      return (bytes | 0x2020202020202020) & kept;
    }
  }
  return PackFolded(text.substr(start, length));
}

}  // namespace migwizard
