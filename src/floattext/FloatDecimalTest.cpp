/*
 * Checks the decimal conversions against the C library's long double printing and reading, and
 * against hand-picked halfway and rounding cases. The two library tests run only where long double
 * has a 64-bit mantissa. They draw random ten-byte values or random decimals from fixed seeds and
 * compare digit for digit or byte for byte.
 */
#include "floattext/FloatDecimal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace migwizard {
namespace {

// The C library of this machine converts x87 extended values exactly; it is
// the reference for the hand-written conversions.
constexpr bool LongDoubleIsExtended = std::numeric_limits<long double>::digits == 64;

// Only the first ten bytes are kept, the part EncodeExtended produces, since sizeof(long double)
// may be larger.
std::string BytesOf(long double value) {
  char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  return std::string(bytes, 10);
}

std::string RandomExtended(std::mt19937_64& random) {
  std::string bytes(10, '\0');
  // The integer bit is set so that values with a non-zero exponent field are normal.
  const std::uint64_t mantissa = random() | (1ULL << 63);
  // Mostly moderate exponents, sometimes the extremes and subnormals.
  const int choice = static_cast<int>(random() % 8);
  // Fields 16313 to 16452, around the bias 16383 of 1.0, give magnitudes of roughly 2^-70 to 2^69.
  int biased = 16383 - 70 + static_cast<int>(random() % 140);
  if (choice == 0)
    biased = static_cast<int>(random() % 0x7FFF);
  if (choice == 1)
    biased = static_cast<int>(random() % 3);
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<char>(mantissa >> (8 * i));
  // Subnormals without the integer bit (the C library reads the x87's
  // pseudo-denormals differently from the processor).
  const std::uint64_t stored = biased == 0 ? mantissa >> (1 + random() % 63) : mantissa;
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<char>(stored >> (8 * i));
  const int top = biased | (random() % 2 ? 0x8000 : 0);
  bytes[8] = static_cast<char>(top & 0xFF);
  bytes[9] = static_cast<char>(top >> 8);
  return bytes;
}

TDecimal FromPrintf(const char* text) {
  // "-d.ddddde+XX" -> digits and exponent of 0.ddd form.
  TDecimal value;
  const char* p = text;
  if (*p == '-')
    value.Negative = *p++ == '-';
  for (; *p != 'e'; ++p) {
    if (*p != '.')
      value.Digits += *p;
  }
  // printf's exponent is for d.ddd; the 0.ddd form needs one more, so "1.5e+00" becomes digits
  // "15", exponent 1.
  value.Exponent = std::atoi(p + 1) + 1;
  // printf pads to 20 decimals; TDecimal keeps no trailing zero.
  value.Digits.erase(value.Digits.find_last_not_of('0') + 1);
  return value;
}

TEST(FloatDecimal, ExactExpansionRoundedMatchesTheCLibrary) {
  if (!LongDoubleIsExtended)
    GTEST_SKIP() << "long double is not the x87 extended type";
  std::mt19937_64 random(42);
  for (int round = 0; round < 2000; ++round) {
    const std::string bytes = RandomExtended(random);
    long double value = 0;
    std::memcpy(&value, bytes.data(), 10);
    if (value == 0)
      continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.20Le", value);
    // The 23 leading digits with their sticky digit, rounded to the 21 significant digits %.20Le
    // prints, must equal the library's rounding of the exact value.
    const TDecimal leading = DecimalDigits(DecodeExtended(bytes), 23);
    EXPECT_EQ(RoundDecimal(leading, 21, TRounding::HalfEven), FromPrintf(text)) << text;
  }
}

TEST(FloatDecimal, ReadingIsCorrectlyRoundedLikeTheCLibrary) {
  if (!LongDoubleIsExtended)
    GTEST_SKIP() << "long double is not the x87 extended type";
  std::mt19937_64 random(5);
  for (int round = 0; round < 2000; ++round) {
    TDecimal decimal;
    decimal.Negative = random() % 2;
    const int length = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i)
      decimal.Digits += static_cast<char>('0' + random() % 10);
    // TDecimal has no leading zero.
    decimal.Digits[0] = static_cast<char>('1' + random() % 9);
    decimal.Digits.erase(decimal.Digits.find_last_not_of('0') + 1);
    // Exponents from -4950 to 4949 reach past the extended range on both sides and test overflow
    // and underflow; half the values are instead kept near 1.
    decimal.Exponent = static_cast<int>(random() % 9900) - 4950;
    if (random() % 2)
      decimal.Exponent = static_cast<int>(random() % 60) - 30;
    const std::string text = std::string(decimal.Negative ? "-" : "") + "0." + decimal.Digits +
                             "e" + std::to_string(decimal.Exponent);
    // The text spells the decimal exactly, so the library reads the same number.
    const long double expected = std::strtold(text.c_str(), nullptr);
    const TBinaryFloat binary = DecimalToBinary(decimal, ExtendedFormat);
    if (expected == std::numeric_limits<long double>::infinity() ||
        expected == -std::numeric_limits<long double>::infinity()) {
      EXPECT_EQ(binary.Class, TFloatClass::Infinite) << text;
    } else {
      // Comparing bytes also checks the sign and underflow to zero.
      EXPECT_EQ(EncodeExtended(binary), BytesOf(expected)) << text;
    }
  }
}

TEST(FloatDecimal, HalfwayCasesRoundToEven) {
  // 2^53 + 1 lies halfway between two doubles: ties go to the even one.
  TDecimal halfway{false, "9007199254740993", 16};
  EXPECT_EQ(EncodeDouble(DecimalToBinary(halfway, DoubleFormat)), 0x4340000000000000ULL);
  // A digit far past the halfway point breaks the tie upward.
  TDecimal above{false, "90071992547409930000000000000001", 16};
  EXPECT_EQ(EncodeDouble(DecimalToBinary(above, DoubleFormat)), 0x4340000000000001ULL);
  // Half the smallest subnormal double rounds to zero, a little more to it.
  TDecimal half = DecimalDigits({TFloatClass::Finite, false, 1, -1075}, 1000);
  EXPECT_EQ(half.Digits.size(), 752u);  // exact: all the digits of 5^1075
  EXPECT_EQ(EncodeDouble(DecimalToBinary(half, DoubleFormat)), 0u);
  // A trailing 1 puts it just above half, which rounds up to the smallest subnormal, bits 1.
  half.Digits += "1";
  EXPECT_EQ(EncodeDouble(DecimalToBinary(half, DoubleFormat)), 1u);
  // A number with far more digits than kept still rounds by all of them.
  TDecimal longHalf{false, "5" + std::string(20000, '0') + "1", 0};
  EXPECT_EQ(EncodeSingle(DecimalToBinary(longHalf, SingleFormat)), 0x3F000000u);
}

TEST(FloatDecimal, RoundingToDigits) {
  const TDecimal value{false, "1234995", 3};
  // 123.4995 to six digits half up gives 123.500, stored as "1235".
  EXPECT_EQ(RoundDecimal(value, 6, TRounding::HalfUp), (TDecimal{false, "1235", 3}));
  // A tie after an even 2 stays at 12 under HalfEven.
  EXPECT_EQ(RoundDecimal(TDecimal{false, "125", 1}, 2, TRounding::HalfEven),
            (TDecimal{false, "12", 1}));
  EXPECT_EQ(RoundDecimal(TDecimal{false, "125", 1}, 2, TRounding::HalfUp),
            (TDecimal{false, "13", 1}));
  // -0.9996 to three digits carries 999 over into "1" with exponent 1, that is -1.
  EXPECT_EQ(RoundDecimal(TDecimal{true, "9996", 0}, 3, TRounding::HalfUp),
            (TDecimal{true, "1", 1}));
}

}  // namespace
}  // namespace migwizard
