/*
 * Spells extended, double, single, date and currency values as text, in Delphi's manner or
 * exactly, and reads such text back into those formats. The Delphi form takes 32 leading decimal
 * digits, rounds them to 18 and then half up to the fixed or general precision. The exact form
 * starts from the Delphi text and keeps it when parsing it back restores the same bits. Otherwise
 * it falls back to the shortest decimal that does. In exact mode the extended, double, single and
 * date spellers return false for infinity and NaN or when no restoring spelling is found. Doubles
 * go through the extended path once widened, while singles and dates use the general form with
 * suffixes 's' and 'd'.
 */
#include "floattext/FloatText.h"

#include <algorithm>
#include <limits>

namespace migwizard {

namespace {

// Delphi first takes 18 significant digits of a value, then rounds those to
// the precision of the format (half up).
constexpr int DelphiDigits = 18;
// Significant digits kept for the fixed form; FixedDecimals is the number of digits printed after
// the point.
constexpr int FixedPrecision = 16;
constexpr int FixedDecimals = 18;
constexpr int GeneralPrecision = 15;

// Enough leading digits to round to any of the precisions above.
constexpr int LeadingDigits = 32;

// Rounding twice can differ from rounding once: 15 digits followed by 4999 become ...500 at 18
// digits, and half up then rounds the 15th digit up.
TDecimal DelphiRound(const TBinaryFloat& value, int precision) {
  const TDecimal exact = DecimalDigits(value, LeadingDigits);
  return RoundDecimal(RoundDecimal(exact, DelphiDigits, TRounding::HalfEven), precision,
                      TRounding::HalfUp);
}

std::string SignOf(const TDecimal& value) {
  return value.Negative ? "-" : "";
}

// Positions outside Digits read as '0', which supplies the zeros before and after the stored
// digits.
char DigitAt(const TDecimal& value, long long pos) {
  return pos >= 0 && pos < static_cast<long long>(value.Digits.size()) ? value.Digits[pos] : '0';
}

// Truncates after `decimals` places: Digits "5", Exponent -1 with 3 decimals reads positions -1, 0
// and 1 and gives "0.050".
std::string FixedText(const TDecimal& value, int decimals) {
  std::string text = SignOf(value);
  if (value.Exponent <= 0)
    text += '0';
  for (int i = 0; i < value.Exponent; ++i)
    text += DigitAt(value, i);
  text += '.';
  for (int i = 0; i < decimals; ++i)
    text += DigitAt(value, static_cast<long long>(value.Exponent) + i);
  return text;
}

// Digits "15", Exponent 3 gives "1.5E2".
std::string ScientificText(const TDecimal& value) {
  std::string text = SignOf(value) + value.Digits.substr(0, 1);
  if (value.Digits.size() > 1)
    text += "." + value.Digits.substr(1);
  return text + "E" + std::to_string(value.Exponent - 1);
}

// Delphi's general form of a rounded value: fixed unless more than `precision`
// digits stand before the point or the value is below 0.00001.
std::string GeneralText(const TDecimal& value, int precision) {
  // A zero keeps its sign, giving "-0".
  if (value.Digits.empty())
    return SignOf(value) + "0";
  // Exponent -4 still spells 0.0000ddd, a value of at least 0.00001; Exponent 16 exceeds precision
  // 15 and goes scientific.
  if (value.Exponent > precision || value.Exponent < -4)
    return ScientificText(value);
  if (value.Exponent <= 0) {
    // Digits "5", Exponent -2 gives "0.005".
    return SignOf(value) + "0." + std::string(-value.Exponent, '0') + value.Digits;
  }
  std::string text = SignOf(value);
  for (int i = 0; i < value.Exponent; ++i)
    text += DigitAt(value, i);
  if (static_cast<int>(value.Digits.size()) > value.Exponent) {
    text += "." + value.Digits.substr(value.Exponent);
  }
  return text;
}

std::string SpecialText(const TBinaryFloat& value) {
  if (value.Class == TFloatClass::NaN)
    return "NAN";
  return value.Negative ? "-INF" : "INF";
}

std::string DelphiFixed(const TBinaryFloat& value) {
  if (value.Class != TFloatClass::Finite)
    return SpecialText(value);
  const TDecimal rounded = DelphiRound(value, FixedPrecision);
  // More than 16 integer digits goes to GeneralText, which turns scientific for any exponent above
  // 16.
  if (rounded.Exponent > FixedPrecision)
    return GeneralText(rounded, FixedPrecision);
  return FixedText(rounded, FixedDecimals);
}

std::string DelphiGeneral(const TBinaryFloat& value) {
  if (value.Class != TFloatClass::Finite)
    return SpecialText(value);
  return GeneralText(DelphiRound(value, GeneralPrecision), GeneralPrecision);
}

// Whether a text, read back, restores the value (as `restores` judges).
template <class TRestores>
bool TextRestores(const std::string& text, TRestores restores) {
  TDecimal parsed;
  // Text that ParseDecimal rejects never counts as restoring.
  return ParseDecimal(text, parsed) && restores(parsed);
}

// The fewest significant digits that restore a finite value, checked.
template <class TRestores>
bool Shortest(const TBinaryFloat& value, const TFloatFormat& format, TRestores restores,
              TDecimal& result) {
  // ShortestDecimal's answer still has to pass the same restore test.
  return ShortestDecimal(value, format, result) && restores(result);
}

bool ExactExtended(std::string_view tenBytes, std::string& text) {
  const TBinaryFloat value = DecodeExtended(tenBytes);
  // The text is set before the class check so that infinity and NaN still get "INF" or "NAN" when
  // false is returned.
  text = DelphiFixed(value);
  if (value.Class != TFloatClass::Finite)
    return false;
  // Reading back must reproduce all ten bytes, sign included.
  const auto restores = [&](const TDecimal& decimal) {
    std::string bytes;
    return ExtendedFromDecimal(decimal, bytes) && bytes == tenBytes;
  };
  if (TextRestores(text, restores))
    return true;
  TDecimal shortest;
  if (!Shortest(value, ExtendedFormat, restores, shortest))
    return false;
  // Digits after the point: "123" with Exponent 1 is 1.23 and needs 2, so FixedText never cuts a
  // shortest digit.
  const int needed = static_cast<int>(shortest.Digits.size()) - shortest.Exponent;
  // The same bounds as GeneralText's: at least 0.00001 and at most 16 integer digits.
  const bool fixed = shortest.Exponent > -5 && shortest.Exponent <= FixedPrecision;
  text = fixed ? FixedText(shortest, std::max(FixedDecimals, needed)) : ScientificText(shortest);
  return true;
}

// The general spelling of a single or a double, exact when asked.
template <class TRestores>
bool SpellGeneral(const TBinaryFloat& value, TFloatSpelling spelling, const TFloatFormat& format,
                  TRestores restores, std::string& text) {
  text = DelphiGeneral(value);
  if (spelling == TFloatSpelling::Delphi)
    return true;
  if (value.Class != TFloatClass::Finite)
    return false;
  if (TextRestores(text, restores))
    return true;
  TDecimal shortest;
  if (!Shortest(value, format, restores, shortest))
    return false;
  text = GeneralText(shortest, GeneralPrecision);
  return true;
}

// The same value with the mantissa's top bit set, as an extended holds it.
TBinaryFloat Normalized(TBinaryFloat value) {
  // EncodeExtended treats a mantissa without bit 63 as subnormal, so the mantissa is shifted up to
  // it: double 1.0, 2^52 * 2^-52, becomes 2^63 * 2^-63.
  while (value.Mantissa != 0 && (value.Mantissa >> 63) == 0) {
    value.Mantissa <<= 1;
    --value.Exponent;
  }
  return value;
}

std::uint64_t Magnitude(std::int64_t value) {
  // Subtracting in unsigned arithmetic gives 2^63 for the most negative value without signed
  // overflow.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

bool ReadDigits(std::string_view text, std::size_t& pos, std::string& digits) {
  const std::size_t start = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
    ++pos;
  digits.assign(text.substr(start, pos - start));
  return pos > start;
}

// The exponent part after "e"; values past a billion only mean "very large".
bool ReadExponent(std::string_view text, std::size_t& pos, long long& exponent) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
    negative = text[pos++] == '-';
  std::string digits;
  if (!ReadDigits(text, pos, digits))
    return false;
  for (const char digit : digits)
    exponent = std::min(exponent * 10 + (digit - '0'), 1000000000LL);
  if (negative)
    exponent = -exponent;
  return true;
}

}  // namespace

bool SpellExtended(std::string_view tenBytes, TFloatSpelling spelling, std::string& text) {
  if (spelling == TFloatSpelling::Exact)
    return ExactExtended(tenBytes, text);
  text = DelphiFixed(DecodeExtended(tenBytes));
  return true;
}

bool SpellDouble(std::uint64_t bits, TFloatSpelling spelling, std::string& text) {
  const TBinaryFloat value = DecodeDouble(bits);
  // Non-finite doubles take the Delphi text too, but only the Delphi mode reports success.
  if (spelling == TFloatSpelling::Delphi || value.Class != TFloatClass::Finite) {
    text = DelphiFixed(value);
    return spelling == TFloatSpelling::Delphi;
  }
  // The widened double is spelled and checked as that extended value.
  return ExactExtended(EncodeExtended(Normalized(value)), text);
}

bool SpellSingle(std::uint32_t bits, TFloatSpelling spelling, std::string& text) {
  const auto restores = [&](const TDecimal& decimal) {
    std::uint32_t parsed = 0;
    return SingleFromDecimal(decimal, parsed) && parsed == bits;
  };
  const bool spelled = SpellGeneral(DecodeSingle(bits), spelling, SingleFormat, restores, text);
  // The suffix is added whatever SpellGeneral returned.
  text += 's';
  return spelled;
}

bool SpellDate(std::uint64_t bits, TFloatSpelling spelling, std::string& text) {
  const auto restores = [&](const TDecimal& decimal) {
    std::uint64_t parsed = 0;
    return DoubleFromDecimal(decimal, parsed) && parsed == bits;
  };
  const bool spelled = SpellGeneral(DecodeDouble(bits), spelling, DoubleFormat, restores, text);
  text += 'd';
  return spelled;
}

std::string SpellCurrency(std::int64_t raw, TFloatSpelling spelling) {
  // The exact form writes the raw integer as it is.
  if (spelling == TFloatSpelling::Exact)
    return std::to_string(raw) + "c";
  // The raw integer as a binary value with exponent 0.
  const TBinaryFloat value{TFloatClass::Finite, raw < 0, Magnitude(raw), 0};
  return DelphiGeneral(value) + "c";
}

bool ParseDecimal(std::string_view text, TDecimal& value) {
  value = TDecimal{};
  std::size_t pos = 0;
  if (pos < text.size() && text[pos] == '-') {
    value.Negative = true;
    ++pos;
  }
  std::string whole, fraction;
  // At least one digit must come before any point, so ".5" and "" are rejected.
  if (!ReadDigits(text, pos, whole))
    return false;
  if (pos < text.size() && text[pos] == '.')
    ReadDigits(text, ++pos, fraction);
  long long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    if (!ReadExponent(text, ++pos, exponent))
      return false;
  }
  // Any character left over rejects the whole text.
  if (pos != text.size())
    return false;
  value.Digits = whole + fraction;
  const std::size_t zeros = std::min(value.Digits.find_first_not_of('0'), value.Digits.size());
  value.Digits.erase(0, zeros);
  const std::size_t last = value.Digits.find_last_not_of('0');
  value.Digits.resize(last == std::string::npos ? 0 : last + 1);
  // "0.025" joins to "0025", loses 2 zeros and gets point 1 - 2 = -1: 0.25 * 10^-1.
  const long long point = static_cast<long long>(whole.size()) - static_cast<long long>(zeros);
  value.Exponent =
      value.Digits.empty()
          ? 0
          : static_cast<int>(std::clamp(point + exponent, -2000000000LL, 2000000000LL));
  return true;
}

bool ExtendedFromDecimal(const TDecimal& value, std::string& tenBytes) {
  const TBinaryFloat binary = DecimalToBinary(value, ExtendedFormat);
  if (binary.Class != TFloatClass::Finite)
    return false;
  tenBytes = EncodeExtended(binary);
  return true;
}

bool SingleFromDecimal(const TDecimal& value, std::uint32_t& bits) {
  const TBinaryFloat binary = DecimalToBinary(value, SingleFormat);
  if (binary.Class != TFloatClass::Finite)
    return false;
  bits = EncodeSingle(binary);
  return true;
}

bool DoubleFromDecimal(const TDecimal& value, std::uint64_t& bits) {
  const TBinaryFloat binary = DecimalToBinary(value, DoubleFormat);
  if (binary.Class != TFloatClass::Finite)
    return false;
  bits = EncodeDouble(binary);
  return true;
}

bool CurrencyFromDecimal(const TDecimal& value, std::int64_t& raw) {
  raw = 0;
  // Exponent 0 is [0.1, 1): "5" (0.5) stays 0, "51" (0.51) gives 1.
  if (value.Exponent <= 0) {
    // Below one: only a value above one half rounds up to 1.
    const bool up = value.Exponent == 0 && !value.Digits.empty() &&
                    (value.Digits[0] > '5' || (value.Digits[0] == '5' && value.Digits.size() > 1));
    raw = up ? (value.Negative ? -1 : 1) : 0;
    return true;
  }
  // Rounding to Exponent digits keeps only the integer part, ties to even, so 2.5 gives 2, and it
  // can carry: 9.5 gives 10, with Exponent 2.
  const TDecimal rounded = RoundDecimal(value, value.Exponent, TRounding::HalfEven);
  // Above 19 integer digits no value fits; 19 digits fit in uint64.
  if (rounded.Exponent > 19)
    return false;
  std::uint64_t magnitude = 0;
  for (int i = 0; i < rounded.Exponent; ++i)
    magnitude = magnitude * 10 + (DigitAt(rounded, i) - '0');
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // A negative value may reach 2^63, one more than the positive limit.
  if (magnitude > limit + (value.Negative ? 1 : 0))
    return false;
  // Subtraction modulo 2^64 turns 2^63 into the most negative int64.
  raw = value.Negative ? static_cast<std::int64_t>(0 - magnitude)
                       : static_cast<std::int64_t>(magnitude);
  return true;
}

}  // namespace migwizard
