#include "floattext/FloatDecimal.h"

#include <algorithm>
#include <cmath>

#include "floattext/BigUnsigned.h"

namespace migwizard {

namespace {

// Decimal digits kept when reading a number: more than the longest decimal
// expansion of a midpoint between two extended values (about 11,500 digits),
// so that cutting the rest (noting only whether it held a non-zero digit)
// never changes the rounding.
constexpr std::size_t MaxDigits = 12000;
constexpr double Log10Of2 = 0.30103;  // a little above log10(2), for range checks
constexpr double Log10Of2Exact = 0.30102999566398120;
// Digits taken of the boundaries between neighbouring values: more than any
// shortest spelling needs, so comparisons with it are exact.
constexpr int BoundDigits = 40;

void StripTrailingZeros(TDecimal& value) {
  const std::size_t last = value.Digits.find_last_not_of('0');
  value.Digits.resize(last == std::string::npos ? 0 : last + 1);
  if (value.Digits.empty())
    value.Exponent = 0;
}

bool RoundsUp(const std::string& digits, int keep, TRounding rounding) {
  const char first = digits[keep];
  if (first != '5' || rounding == TRounding::HalfUp)
    return first >= '5';
  if (digits.find_first_not_of('0', keep + 1) != std::string::npos)
    return true;
  return keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
}

// A decimal value cut to MaxDigits digits as the integer `digits` times 10^power.
struct TScaledDecimal {
  std::string Digits;
  long long Power;
};

TScaledDecimal CutDigits(const TDecimal& value) {
  TScaledDecimal scaled{value.Digits, static_cast<long long>(value.Exponent) -
                                          static_cast<long long>(value.Digits.size())};
  if (scaled.Digits.size() > MaxDigits) {
    scaled.Power += static_cast<long long>(scaled.Digits.size() - MaxDigits) - 1;
    scaled.Digits.resize(MaxDigits);
    scaled.Digits += '1';  // stands for the non-zero rest (Digits has no trailing zero)
  }
  return scaled;
}

// floor(log2(num / den)) for non-zero values.
int FloorLog2(const TBigUnsigned& num, const TBigUnsigned& den) {
  const int guess = num.BitLength() - den.BitLength();
  TBigUnsigned a = num, b = den;
  if (guess >= 0) {
    b.ShiftLeft(guess);
  } else {
    a.ShiftLeft(-guess);
  }
  return TBigUnsigned::Compare(a, b) >= 0 ? guess : guess - 1;
}

struct TQuotient {
  std::uint64_t Mantissa = 0;  // the first `bits` bits of the quotient
  bool Half = false;           // the bit after them
  bool Sticky = false;         // any bit after that
};

// The quotient num / (den * 2^scale), which must lie below 2^(bits+1), bit by
// bit: its top `bits` bits, then its last bit as the half bit.
TQuotient Divide(TBigUnsigned num, TBigUnsigned den, int scale, int bits) {
  if (scale >= 0) {
    den.ShiftLeft(scale);
  } else {
    num.ShiftLeft(-scale);
  }
  den.ShiftLeft(bits);
  TQuotient quotient;
  for (int bit = bits; bit >= 0; --bit) {
    const bool set = TBigUnsigned::Compare(num, den) >= 0;
    if (set)
      num.Subtract(den);
    if (bit > 0) {
      quotient.Mantissa = (quotient.Mantissa << 1) | (set ? 1 : 0);
    } else {
      quotient.Half = set;
    }
    den.ShiftRightOne();
  }
  quotient.Sticky = !num.IsZero();
  return quotient;
}

// Multiplies by 2^shift; for a negative shift, divides and tells whether a
// non-zero remainder was dropped.
bool ShiftBy(TBigUnsigned& number, int shift) {
  if (shift >= 0) {
    number.ShiftLeft(shift);
    return false;
  }
  return number.ShiftRight(-shift);
}

// The first digits of number * 2^exponent (see DecimalDigits).
TDecimal DigitsOf(TBigUnsigned number, int exponent, bool negative, int count) {
  TDecimal result;
  result.Negative = negative;
  if (number.IsZero())
    return result;
  // The value lies in [10^(x-1), 10^(x+1)); its first digits are the integer
  // part of value * 10^s.
  const int bits = number.BitLength() + exponent;
  const int x = static_cast<int>(std::floor(bits * Log10Of2Exact)) + 1;
  const int s = count - x;
  bool sticky = false;
  if (s >= 0) {
    number.MultiplyPow5(s);  // * 10^s = * 5^s * 2^s
    sticky = ShiftBy(number, exponent + s);
  } else {
    sticky = ShiftBy(number, exponent + s);  // / 10^-s = / 5^-s / 2^-s
    sticky = number.DividePow5(-s) || sticky;
  }
  result.Digits = number.ToDecimal();
  result.Exponent = static_cast<int>(result.Digits.size()) - s;
  if (sticky)
    result.Digits += '1';  // stands for the non-zero digits cut off
  StripTrailingZeros(result);
  return result;
}

// The same value with its mantissa's top bit at MantissaBits - 1, unless it
// is subnormal.
TBinaryFloat Normalized(TBinaryFloat value, const TFloatFormat& format) {
  const std::uint64_t top = std::uint64_t{1} << (format.MantissaBits - 1);
  while (value.Mantissa != 0 && value.Mantissa < top && value.Exponent > format.MinExponent) {
    value.Mantissa <<= 1;
    --value.Exponent;
  }
  return value;
}

// Compares the magnitudes of two non-zero decimals.
int CompareMagnitude(const TDecimal& a, const TDecimal& b) {
  if (a.Exponent != b.Exponent)
    return a.Exponent < b.Exponent ? -1 : 1;
  const std::size_t length = std::max(a.Digits.size(), b.Digits.size());
  for (std::size_t i = 0; i < length; ++i) {
    const char da = i < a.Digits.size() ? a.Digits[i] : '0';
    const char db = i < b.Digits.size() ? b.Digits[i] : '0';
    if (da != db)
      return da < db ? -1 : 1;
  }
  return 0;
}

TBinaryFloat Infinite(bool negative) {
  return {TFloatClass::Infinite, negative, 0, 0};
}

// Rounds the quotient to its `bits` bits, ties to even; the exponent moves up
// when rounding carries out of the mantissa.
void RoundQuotient(TBinaryFloat& result, const TQuotient& quotient, int bits) {
  result.Mantissa = quotient.Mantissa;
  if (!quotient.Half || (!quotient.Sticky && (quotient.Mantissa & 1) == 0))
    return;
  ++result.Mantissa;
  const std::uint64_t limit = bits == 64 ? 0 : std::uint64_t{1} << bits;
  if (result.Mantissa == limit) {
    result.Mantissa = std::uint64_t{1} << (bits - 1);
    ++result.Exponent;
  }
}

}  // namespace

TDecimal DecimalDigits(const TBinaryFloat& value, int count) {
  return DigitsOf(TBigUnsigned(value.Mantissa), value.Exponent, value.Negative, count);
}

bool ShortestDecimal(const TBinaryFloat& value, const TFloatFormat& format, TDecimal& result) {
  if (value.Class != TFloatClass::Finite || value.Mantissa == 0)
    return false;
  const TBinaryFloat x = Normalized(value, format);
  // The values halfway to the neighbours, as (4m +- 2) * 2^(e-2); below a
  // power of two the neighbour is twice as near.
  const std::uint64_t least = std::uint64_t{1} << (format.MantissaBits - 1);
  const bool nearBelow = x.Mantissa == least && x.Exponent > format.MinExponent;
  TBigUnsigned high(x.Mantissa), low(x.Mantissa);
  high.ShiftLeft(2);
  high.AddSmall(2);
  low.ShiftLeft(2);
  low.Subtract(TBigUnsigned(nearBelow ? 1 : 2));
  const TDecimal above = DigitsOf(high, x.Exponent - 2, false, BoundDigits);
  const TDecimal below = DigitsOf(low, x.Exponent - 2, false, BoundDigits);
  TDecimal exact = DecimalDigits(x, BoundDigits);
  exact.Negative = false;
  // A decimal exactly halfway reads as the even mantissa.
  const bool inclusive = (x.Mantissa & 1) == 0;
  for (int digits = 1; digits < BoundDigits - 1; ++digits) {
    result = RoundDecimal(exact, digits, TRounding::HalfEven);
    const int fromBelow = CompareMagnitude(result, below),
              toAbove = CompareMagnitude(result, above);
    if (inclusive ? fromBelow >= 0 && toAbove <= 0 : fromBelow > 0 && toAbove < 0) {
      result.Negative = value.Negative;
      return true;
    }
  }
  return false;
}

TDecimal RoundDecimal(const TDecimal& value, int digits, TRounding rounding) {
  if (static_cast<int>(value.Digits.size()) <= digits)
    return value;
  TDecimal result = value;
  const bool up = RoundsUp(value.Digits, digits, rounding);
  result.Digits.resize(static_cast<std::size_t>(digits));
  if (up) {
    int pos = digits - 1;
    while (pos >= 0 && result.Digits[pos] == '9')
      result.Digits[pos--] = '0';
    if (pos >= 0) {
      ++result.Digits[pos];
    } else {
      result.Digits.insert(result.Digits.begin(), '1');
      ++result.Exponent;
    }
  }
  StripTrailingZeros(result);
  return result;
}

TBinaryFloat DecimalToBinary(const TDecimal& value, const TFloatFormat& format) {
  TBinaryFloat result;
  result.Negative = value.Negative;
  if (value.Digits.empty())
    return result;
  // Far outside the range: decide without big numbers.
  // The value lies in [10^(Exponent-1), 10^Exponent).
  if (value.Exponent - 1 > (format.MaxExponent + format.MantissaBits) * Log10Of2 + 1) {
    return Infinite(value.Negative);
  }
  if (value.Exponent < (format.MinExponent - 1) * Log10Of2 - 1)
    return result;
  const TScaledDecimal scaled = CutDigits(value);
  TBigUnsigned num = TBigUnsigned::FromDecimal(scaled.Digits), den(1);
  if (scaled.Power >= 0) {
    num.MultiplyPow10(static_cast<int>(scaled.Power));
  } else {
    den.MultiplyPow10(static_cast<int>(-scaled.Power));
  }
  const int log2 = FloorLog2(num, den);
  result.Exponent = std::max(log2 - (format.MantissaBits - 1), format.MinExponent);
  if (result.Exponent > format.MaxExponent)
    return Infinite(value.Negative);
  // Twice the mantissa: its bits, then the half bit.
  const TQuotient quotient = Divide(num, den, result.Exponent - 1, format.MantissaBits);
  RoundQuotient(result, quotient, format.MantissaBits);
  if (result.Exponent > format.MaxExponent)
    return Infinite(value.Negative);
  if (result.Mantissa == 0)
    result.Exponent = 0;
  return result;
}

}  // namespace migwizard
