#include "floattext/FloatText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace migwizard {
namespace {

std::string Hex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

std::string Extended(std::string_view hex, TFloatSpelling spelling = TFloatSpelling::Delphi) {
  std::string text;
  EXPECT_TRUE(SpellExtended(Hex(hex), spelling, text)) << hex;
  return text;
}

// The extended value nearest to a decimal text, as ten bytes in hex.
std::string ExtendedOf(std::string_view decimal) {
  TDecimal value;
  std::string bytes;
  EXPECT_TRUE(ParseDecimal(decimal, value) && ExtendedFromDecimal(value, bytes)) << decimal;
  return bytes;
}

std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, 8);
  return bits;
}

std::uint32_t BitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

std::string SingleText(float value, TFloatSpelling spelling = TFloatSpelling::Delphi) {
  std::string text;
  EXPECT_TRUE(SpellSingle(BitsOf(value), spelling, text));
  return text;
}

std::string DateText(double value, TFloatSpelling spelling = TFloatSpelling::Delphi) {
  std::string text;
  EXPECT_TRUE(SpellDate(BitsOf(value), spelling, text));
  return text;
}

TEST(FloatText, DelphiSpellings) {
  EXPECT_EQ(Extended("0000000000000080FE3F"), "0.500000000000000000");
  EXPECT_EQ(Extended("CDCCCCCCCCCCCCCCFBBF"), "-0.100000000000000000");
  std::string text;
  EXPECT_TRUE(SpellDouble(0x3FB999999999999AULL, TFloatSpelling::Delphi, text));
  EXPECT_EQ(text, "0.100000000000000000");
  // Singles widened to extended, as FMX forms hold them.
  TBinaryFloat widened = DecodeSingle(BitsOf(0.05f));
  widened.Mantissa <<= 40;
  widened.Exponent -= 40;
  EXPECT_TRUE(SpellExtended(EncodeExtended(widened), TFloatSpelling::Delphi, text));
  EXPECT_EQ(text, "0.050000000745058060");
  for (const char* real : {"0.416666666664241300", "0.416666666666666700",
                           "44965.000000000000000000", "252.498077392578100000"}) {
    EXPECT_TRUE(SpellExtended(ExtendedOf(real), TFloatSpelling::Delphi, text));
    EXPECT_EQ(text, real);
  }
  // Past 16 digits before the point the general form takes over; below 1e-18 all is gone.
  EXPECT_TRUE(SpellExtended(ExtendedOf("1e20"), TFloatSpelling::Delphi, text));
  EXPECT_EQ(text, "1E20");
  EXPECT_TRUE(SpellExtended(ExtendedOf("1e-20"), TFloatSpelling::Delphi, text));
  EXPECT_EQ(text, "0.000000000000000000");

  EXPECT_EQ(SingleText(0.1f), "0.100000001490116s");
  EXPECT_EQ(SingleText(1.5f), "1.5s");
  EXPECT_EQ(DateText(42086.75), "42086.75d");
  EXPECT_EQ(DateText(0), "0d");
  EXPECT_EQ(DateText(1.5e-7), "1.5E-7d");
  EXPECT_EQ(SpellCurrency(123456, TFloatSpelling::Delphi), "123456c");
  EXPECT_EQ(SpellCurrency(-999999990000, TFloatSpelling::Delphi), "-999999990000c");
  EXPECT_EQ(SpellCurrency(INT64_MAX, TFloatSpelling::Delphi), "9.22337203685478E18c");
}

TEST(FloatText, ExactSpellingKeepsDelphisTextWhereItRestoresTheBits) {
  EXPECT_EQ(Extended("0000000000000080FE3F", TFloatSpelling::Exact), "0.500000000000000000");
  // 1/3 needs 20 digits; Delphi's 16 lose its last bits.
  EXPECT_EQ(Extended("ABAAAAAAAAAAAAAAFD3F", TFloatSpelling::Exact), "0.33333333333333333334");
  EXPECT_EQ(Extended("ABAAAAAAAAAAAAAAFD3F"), "0.333333333333333300");
  EXPECT_EQ(Extended("0100000000000000"
                     "0000",
                     TFloatSpelling::Exact),
            "4E-4951");
  EXPECT_EQ(Extended("0000000000000000"
                     "0080",
                     TFloatSpelling::Exact),
            "-0.000000000000000000");
  EXPECT_EQ(SpellCurrency(INT64_MAX, TFloatSpelling::Exact), "9223372036854775807c");
  EXPECT_EQ(DateText(0.1 + 0.2, TFloatSpelling::Exact), "0.30000000000000004d");
  EXPECT_EQ(SingleText(0.1f, TFloatSpelling::Exact), "0.100000001490116s");
}

TEST(FloatText, ExactSpellingRestoresRandomValues) {
  std::mt19937_64 random(11);
  for (int round = 0; round < 1000; ++round) {
    const std::uint64_t bits = random();
    std::string bytes(10, '\0');
    std::memcpy(bytes.data(), &bits, 8);
    const int biased = round % 10 == 0 ? static_cast<int>(random() % 0x7FFF)
                                       : 16383 - 40 + static_cast<int>(random() % 80);
    bytes[7] = static_cast<char>(bytes[7] | 0x80);  // canonical: integer bit set
    bytes[8] = static_cast<char>(biased & 0xFF);
    bytes[9] = static_cast<char>((biased >> 8) | (round % 2 ? 0x80 : 0));
    std::string text;
    TDecimal decimal;
    std::string back;
    ASSERT_TRUE(SpellExtended(bytes, TFloatSpelling::Exact, text));
    ASSERT_TRUE(ParseDecimal(text, decimal) && ExtendedFromDecimal(decimal, back)) << text;
    EXPECT_EQ(back, bytes) << text;

    std::uint64_t date = 0;
    ASSERT_TRUE(SpellDate(bits, TFloatSpelling::Exact, text) || (bits >> 52 & 0x7FF) == 0x7FF);
    if ((bits >> 52 & 0x7FF) == 0x7FF)
      continue;
    text.pop_back();  // the suffix
    ASSERT_TRUE(ParseDecimal(text, decimal) && DoubleFromDecimal(decimal, date)) << text;
    EXPECT_EQ(date, bits) << text;
  }
}

TEST(FloatText, ValuesWithoutAnExactSpellingAreRefused) {
  std::string text;
  const std::string nan = Hex("000000000000C0FFFF7F"), unnormal = Hex("0000000000000040FF3F");
  EXPECT_TRUE(SpellExtended(nan, TFloatSpelling::Delphi, text));
  EXPECT_EQ(text, "NAN");
  EXPECT_FALSE(SpellExtended(nan, TFloatSpelling::Exact, text));
  EXPECT_FALSE(SpellExtended(unnormal, TFloatSpelling::Exact, text));
  EXPECT_TRUE(SpellSingle(0xFF800000u, TFloatSpelling::Delphi, text));
  EXPECT_EQ(text, "-INFs");
  EXPECT_FALSE(SpellSingle(0xFF800000u, TFloatSpelling::Exact, text));
}

TEST(FloatText, NumbersAndCurrencyRounding) {
  TDecimal value;
  for (const char* bad : {"", "-", ".5", "+5", "1e", "1e+", "1.5x", "1..5", "- 1"}) {
    EXPECT_FALSE(ParseDecimal(bad, value)) << bad;
  }
  ASSERT_TRUE(ParseDecimal("-001.2500e+2", value));
  EXPECT_EQ(value, (TDecimal{true, "125", 3}));
  ASSERT_TRUE(ParseDecimal("1.", value));
  EXPECT_EQ(value, (TDecimal{false, "1", 1}));

  struct TCase {
    const char* Text;
    std::int64_t Raw;
  };
  const TCase cases[] = {
      {"2.5", 2},    {"3.5", 4},     {"-0.5", 0},        {"0.51", 1},
      {"-0.51", -1}, {"1.5e2", 150}, {"12345.6", 12346}, {"-9223372036854775808", INT64_MIN}};
  for (const TCase& c : cases) {
    std::int64_t raw = 0;
    ASSERT_TRUE(ParseDecimal(c.Text, value));
    EXPECT_TRUE(CurrencyFromDecimal(value, raw)) << c.Text;
    EXPECT_EQ(raw, c.Raw) << c.Text;
  }
  std::int64_t raw = 0;
  ASSERT_TRUE(ParseDecimal("9223372036854775808", value));
  EXPECT_FALSE(CurrencyFromDecimal(value, raw));
  std::string bytes;
  ASSERT_TRUE(ParseDecimal("1e5000", value));
  EXPECT_FALSE(ExtendedFromDecimal(value, bytes));
  std::uint32_t single = 0;
  ASSERT_TRUE(ParseDecimal("1e39", value));
  EXPECT_FALSE(SingleFromDecimal(value, single));
}

}  // namespace
}  // namespace migwizard
