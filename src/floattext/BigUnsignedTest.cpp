/*
 * Checks the arithmetic against decimal text. The values include a power of ten large enough to go
 * through the table of powers of five, and the test confirms that a result below zero throws.
 */
#include "floattext/BigUnsigned.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"

namespace migwizard {
namespace {

TEST(BigUnsigned, ArithmeticMatchesDecimalText) {
  TBigUnsigned value(1);
  value.MultiplyPow10(30);
  EXPECT_EQ(value.ToDecimal(), "1" + std::string(30, '0'));
  value.AddSmall(7);
  EXPECT_EQ(value.ToDecimal(), "1" + std::string(29, '0') + "7");
  // DivideSmall returns the remainder 7 and leaves 10^29, and taking 10^29 - 1 from that leaves 1.
  EXPECT_EQ(value.DivideSmall(10), 7u);
  value.Subtract(TBigUnsigned::FromDecimal("99999999999999999999999999999"));
  EXPECT_EQ(value.ToDecimal(), "1");

  TBigUnsigned power(3);
  power.MultiplyPow5(27);  // 3 * 5^27
  EXPECT_EQ(power.ToDecimal(), "22351741790771484375");
  power.ShiftLeft(70);
  for (int i = 0; i < 70; ++i)
    power.ShiftRightOne();
  EXPECT_EQ(power.ToDecimal(), "22351741790771484375");
  EXPECT_EQ(TBigUnsigned(0).ToDecimal(), "0");

  // Large powers go through the table; 5^600 * 2^600 is 10^600.
  TBigUnsigned large(7);
  large.MultiplyPow10(600);
  EXPECT_EQ(large.ToDecimal(), "7" + std::string(600, '0'));
  EXPECT_FALSE(large.DividePow5(600));
  // 7 * 10^600 divided by 5^600 is 7 * 2^600 with nothing lost, and shifting by 599 then leaves 14
  // exactly.
  EXPECT_TRUE(large.ShiftRight(599) == false && large.ToDecimal() == "14");
  TBigUnsigned product = TBigUnsigned::FromDecimal("123456789012345678901234567890");
  product.Multiply(TBigUnsigned::FromDecimal("987654321098765432109876543210"));
  EXPECT_EQ(product.ToDecimal(), "121932631137021795226185032733622923332237463801111263526900");
  EXPECT_EQ(TBigUnsigned(1ULL << 40).BitLength(), 41);
  EXPECT_LT(
      TBigUnsigned::Compare(TBigUnsigned(5), TBigUnsigned::FromDecimal("18446744073709551616")), 0);
  EXPECT_THROW(TBigUnsigned(1).Subtract(TBigUnsigned(2)), EAssertionFailed);
}

}  // namespace
}  // namespace migwizard
