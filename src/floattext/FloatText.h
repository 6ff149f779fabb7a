// The text spellings of the floating-point values of a component stream, and
// the values of number tokens read back from text.
//
// Delphi spells an extended (or double) value with 16 significant digits and
// exactly 18 decimals ("0.500000000000000000"), switching to the general form
// ("1E20") when more than 16 digits stand before the point; singles, dates and
// currencies get the general 15-digit form ("1.5", "1.5E-7") and a suffix
// letter (s, d, c; a currency shows its raw count of ten-thousandths). The
// exact spelling keeps Delphi's text where it restores the value's bits and
// otherwise uses the fewest digits that do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "floattext/FloatDecimal.h"

namespace migwizard {

// How binary to text spells floating-point values.
enum class TFloatSpelling {
  // As Delphi writes them: 16 significant digits with 18 decimals for extended
  // values, 15 significant digits for singles, dates and currencies. Loses the
  // last bits of many extended values.
  Delphi,
  // Delphi's spelling where it restores the value's exact bits, otherwise the
  // fewest digits that do. A value that no decimal spelling restores (NaN,
  // infinity, an x87 unnormal) has none: the functions below return false.
  Exact,
};

// Each returns false only for the exact spelling of a value that no decimal
// text restores (NaN, infinity, an x87 unnormal or pseudo-denormal).
bool SpellExtended(std::string_view tenBytes, TFloatSpelling spelling, std::string& text);
// A double stored where an extended usually stands: spelled as that extended.
bool SpellDouble(std::uint64_t bits, TFloatSpelling spelling, std::string& text);
bool SpellSingle(std::uint32_t bits, TFloatSpelling spelling, std::string& text);
bool SpellDate(std::uint64_t bits, TFloatSpelling spelling, std::string& text);
std::string SpellCurrency(std::int64_t raw, TFloatSpelling spelling);

// Reads "[-]digits[.[digits]][(e|E)[+|-]digits]" whole; false when it is not that.
bool ParseDecimal(std::string_view text, TDecimal& value);

// The nearest value of each type; false when the value is out of its range.
bool ExtendedFromDecimal(const TDecimal& value, std::string& tenBytes);
bool SingleFromDecimal(const TDecimal& value, std::uint32_t& bits);
bool DoubleFromDecimal(const TDecimal& value, std::uint64_t& bits);
// A currency token's value is its raw count, rounded to an integer (ties to even).
bool CurrencyFromDecimal(const TDecimal& value, std::int64_t& raw);

}  // namespace migwizard
