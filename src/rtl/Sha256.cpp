#include "rtl/Sha256.h"

namespace migwizard {

std::string DigestHex(const unsigned char* bytes, std::size_t count) {
  static const char Digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    hex += Digits[bytes[i] >> 4];
    hex += Digits[bytes[i] & 0x0F];
  }
  return hex;
}

}  // namespace migwizard
