// The bytes a converter writes, gathered in a string that grows in steps: a
// write checks for room once and copies straight into it, instead of going
// through the string's own append for every piece. The string holds more
// than was written until String trims it; room reserved ahead but not
// yet grown into costs no memory.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace migwizard {

// Copies `bytes` to `to`. Most are names and short strings: up to sixteen
// bytes are copied inline as two overlapping fixed-size moves, instead of
// calling memcpy for a few bytes.
inline void CopyBytes(char* to, std::string_view bytes) {
  const std::size_t size = bytes.size();
  const char* const from = bytes.data();
  if (size >= 8 && size <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 16) {
    std::memcpy(to, from, size);
  } else {
    for (std::size_t i = 0; i < size; ++i)
      to[i] = from[i];
  }
}

class TOutputBuffer {
 public:
  // Capacity for `size` bytes in all, so that the string is not moved while
  // it grows that far.
  void Reserve(std::size_t size) { FData.reserve(size); }
  std::size_t Size() const { return FLength; }

  // `count` more bytes at the end, returned to be written.
  char* Extend(std::size_t count) {
    if (count > FData.size() - FLength)
      Grow(count);
    char* const end = FData.data() + FLength;
    FLength += count;
    return end;
  }
  void Append(char c) { *Extend(1) = c; }
  void Append(std::string_view bytes) { CopyBytes(Extend(bytes.size()), bytes); }
  // `count` blanks. Sixteen are stored at once whatever the count (any past
  // it fall in room that later writes overwrite or String trims), so that a
  // line's indent costs one store.
  void AppendBlanks(std::size_t count) {
    constexpr char Blanks[] = "                ";
    constexpr std::size_t Block = sizeof Blanks - 1;
    if (count + Block > FData.size() - FLength)
      Grow(count + Block);
    char* const end = FData.data() + FLength;
    std::memcpy(end, Blanks, Block);
    if (count > Block)
      std::memset(end + Block, ' ', count - Block);
    FLength += count;
  }

  // The bytes written so far, as the string itself (trimmed to them).
  std::string& String() {
    FData.resize(FLength);
    return FData;
  }

 private:
  void Grow(std::size_t count);

  std::string FData;  // the bytes written, then room not yet written
  std::size_t FLength = 0;
};

}  // namespace migwizard
