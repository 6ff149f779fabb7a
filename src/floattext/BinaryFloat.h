// Binary floating-point values of the three widths a component stream holds
// (IEEE single and double, x87 80-bit extended), taken apart into sign,
// integer mantissa and power of two, and put together again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace migwizard {

// A format's finite values are m * 2^e with m below 2^MantissaBits and e from
// MinExponent (subnormal values) to MaxExponent.
struct TFloatFormat {
  int MantissaBits;
  int MinExponent;
  int MaxExponent;
};

inline constexpr TFloatFormat SingleFormat{24, -149, 104};
inline constexpr TFloatFormat DoubleFormat{53, -1074, 971};
inline constexpr TFloatFormat ExtendedFormat{64, -16445, 16320};

enum class TFloatClass { Finite, Infinite, NaN };

// A value m * 2^e with a sign. Decoding gives the stored mantissa and exponent
// as they are (an x87 unnormal keeps its unnormalised mantissa); encoding
// expects them normalised for the format (as decimal conversion produces them).
struct TBinaryFloat {
  TFloatClass Class = TFloatClass::Finite;
  bool Negative = false;
  std::uint64_t Mantissa = 0;
  int Exponent = 0;
};

TBinaryFloat DecodeSingle(std::uint32_t bits);
std::uint32_t EncodeSingle(const TBinaryFloat& value);
TBinaryFloat DecodeDouble(std::uint64_t bits);
std::uint64_t EncodeDouble(const TBinaryFloat& value);
// Ten little-endian bytes: 64-bit mantissa with its explicit integer bit, then
// the sign and the 15-bit exponent.
TBinaryFloat DecodeExtended(std::string_view bytes);
std::string EncodeExtended(const TBinaryFloat& value);

}  // namespace migwizard
