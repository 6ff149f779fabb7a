// Unsigned integers stored little-endian (least significant byte first), as
// the binary form resource and component stream, UTF-16LE text and the
// 80-bit extended float hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace migwizard {

// The value of `bytes` (at most eight), least significant byte first.
inline std::uint64_t ReadLittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

// Appends the low `size` bytes of `value` (at most eight), least significant
// byte first.
inline void AppendLittleEndian(std::string& out, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace migwizard
