// Exact conversion between binary floating-point values and decimal digits:
// the leading digits of a binary value's decimal expansion, rounding it to a number of
// significant digits, and the correctly rounded (to nearest, ties to even)
// binary value of a decimal number.
#pragma once

#include <string>

#include "floattext/BinaryFloat.h"

namespace migwizard {

// The value 0.d1d2...dn * 10^Exponent, with a sign. Digits has no leading or
// trailing zero; it is empty for zero.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
  bool operator==(const TDecimal&) const = default;
};

enum class TRounding { HalfUp, HalfEven };

// The decimal expansion of a finite binary value cut after about `count`
// significant digits (at least `count` - 1). When non-zero digits were cut, a
// final digit 1 stands for them, so that rounding the result to fewer digits
// gives what rounding the exact expansion would. A count of at least the
// expansion's length gives it exactly.
TDecimal DecimalDigits(const TBinaryFloat& value, int count);

// The decimal with the fewest significant digits that reads back (as
// DecimalToBinary reads) as the same value of the format, the one nearest to
// the value among those; false for zero, infinity and NaN.
bool ShortestDecimal(const TBinaryFloat& value, const TFloatFormat& format, TDecimal& result);

// The value rounded to at most `digits` significant digits.
TDecimal RoundDecimal(const TDecimal& value, int digits, TRounding rounding);

// The binary value of the format nearest to the decimal value (ties to even).
// Values beyond the format's range give an Infinite result; values too small
// for its smallest subnormal give zero.
TBinaryFloat DecimalToBinary(const TDecimal& value, const TFloatFormat& format);

}  // namespace migwizard
