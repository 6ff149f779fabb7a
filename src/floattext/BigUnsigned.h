// An unsigned integer of any size, with just the operations that exact
// conversion between binary floating-point values and decimal text needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace migwizard {

class TBigUnsigned {
 public:
  TBigUnsigned() = default;
  explicit TBigUnsigned(std::uint64_t value);
  // The value of a run of decimal digits (nothing but '0'..'9').
  static TBigUnsigned FromDecimal(std::string_view digits);

  bool IsZero() const { return FLimbs.empty(); }
  // The number of bits up to the highest set one (0 for zero).
  int BitLength() const;
  // The decimal digits without leading zeros ("0" for zero).
  std::string ToDecimal() const;

  void MultiplySmall(std::uint32_t factor);
  void Multiply(const TBigUnsigned& factor);
  void AddSmall(std::uint32_t addend);
  void MultiplyPow5(int exponent);
  void MultiplyPow10(int exponent);
  void ShiftLeft(int bits);
  void ShiftRightOne();
  // Divides by 2^bits; tells whether the remainder was non-zero.
  bool ShiftRight(int bits);
  // Divides by 5^exponent; tells whether the remainder was non-zero.
  bool DividePow5(int exponent);
  // Subtracts a value not above this one.
  void Subtract(const TBigUnsigned& other);
  // Divides by a small divisor and returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t divisor);

  // Negative, zero or positive as a is below, equal to or above b.
  static int Compare(const TBigUnsigned& a, const TBigUnsigned& b);

 private:
  void Trim();
  std::vector<std::uint32_t> FLimbs;  // least significant first, no zero at the top
};

}  // namespace migwizard
