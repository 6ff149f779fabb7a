#include "floattext/BinaryFloat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace migwizard {
namespace {

TEST(BinaryFloat, IeeeValuesComeApartAndBackTogether) {
  struct TCase {
    double Value;
    std::uint64_t Mantissa;
    int Exponent;
  };
  const TCase cases[] = {
      {1.0, 1ULL << 52, -52},
      {-0.75, 3ULL << 51, -53},
      {std::numeric_limits<double>::denorm_min(), 1, -1074},
      {std::numeric_limits<double>::max(), (1ULL << 53) - 1, 971},
  };
  for (const TCase& c : cases) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &c.Value, 8);
    const TBinaryFloat value = DecodeDouble(bits);
    EXPECT_EQ(value.Mantissa, c.Mantissa) << c.Value;
    EXPECT_EQ(value.Exponent, c.Exponent) << c.Value;
    EXPECT_EQ(value.Negative, c.Value < 0);
    EXPECT_EQ(EncodeDouble(value), bits);
  }
  const float single = -1.5f;
  std::uint32_t singleBits = 0;
  std::memcpy(&singleBits, &single, 4);
  EXPECT_EQ(EncodeSingle(DecodeSingle(singleBits)), singleBits);
  EXPECT_EQ(DecodeSingle(0x7F800000).Class, TFloatClass::Infinite);
  EXPECT_EQ(DecodeSingle(0x7FC00000).Class, TFloatClass::NaN);
}

TEST(BinaryFloat, ExtendedKeepsItsExplicitIntegerBit) {
  // 1.5: mantissa C000... with the integer bit, biased exponent 3FFF.
  const std::string onePointFive("\0\0\0\0\0\0\0\xC0\xFF\x3F", 10);
  const TBinaryFloat value = DecodeExtended(onePointFive);
  EXPECT_EQ(value.Mantissa, 0xC000000000000000ULL);
  EXPECT_EQ(value.Exponent, -63);
  EXPECT_EQ(EncodeExtended(value), onePointFive);
  // Infinity has only the integer bit; anything else at the top exponent is NaN.
  EXPECT_EQ(DecodeExtended(std::string("\0\0\0\0\0\0\0\x80\xFF\x7F", 10)).Class,
            TFloatClass::Infinite);
  EXPECT_EQ(DecodeExtended(std::string("\0\0\0\0\0\0\0\xC0\xFF\xFF", 10)).Class, TFloatClass::NaN);
  // A subnormal and an unnormal (no integer bit at a normal exponent) decode by value.
  EXPECT_EQ(DecodeExtended(std::string("\x01\0\0\0\0\0\0\0\0\0", 10)).Exponent, -16445);
  const TBinaryFloat unnormal = DecodeExtended(std::string("\0\0\0\0\0\0\0\x40\xFF\x3F", 10));
  EXPECT_EQ(unnormal.Mantissa, 0x4000000000000000ULL);
  EXPECT_EQ(unnormal.Exponent, -63);
}

}  // namespace
}  // namespace migwizard
