/*
 * Splits IEEE single and double bit patterns and ten-byte x87 extended values into sign, integer
 * mantissa and power of two, and packs them back. Single and double share DecodeIeee and
 * EncodeIeee. A layout drives both by pairing the format's mantissa width and minimum exponent
 * with the width of the biased exponent field. The extended routines stand apart because that
 * format stores its integer bit explicitly. Decoding reports infinity and NaN through Class, while
 * encoding asserts on NaN, on too-wide mantissas and on exponents the field cannot hold.
 */
#include "floattext/BinaryFloat.h"

#include "rtl/Exceptions.h"
#include "rtl/LittleEndian.h"

namespace migwizard {

namespace {

// An IEEE layout: the stored fraction has MantissaBits - 1 bits, the biased
// exponent field ExponentBits bits.
struct TIeeeLayout {
  TFloatFormat Format;
  // Width of the biased exponent field; with the sign and MantissaBits - 1 fraction bits it fills
  // 1 + 8 + 23 = 32 bits for single and 1 + 11 + 52 = 64 for double.
  int ExponentBits;
};

constexpr TIeeeLayout SingleLayout{SingleFormat, 8};
constexpr TIeeeLayout DoubleLayout{DoubleFormat, 11};

TBinaryFloat DecodeIeee(std::uint64_t bits, const TIeeeLayout& layout) {
  const int fractionBits = layout.Format.MantissaBits - 1;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
  // The all-ones field, reserved for infinity and NaN (255 for single).
  const std::uint64_t maxBiased = (std::uint64_t{1} << layout.ExponentBits) - 1;
  const std::uint64_t biased = (bits >> fractionBits) & maxBiased;
  TBinaryFloat value;
  value.Negative = ((bits >> (fractionBits + layout.ExponentBits)) & 1) != 0;
  if (biased == maxBiased) {
    value.Class = fraction == 0 ? TFloatClass::Infinite : TFloatClass::NaN;
    // A NaN keeps its payload in Mantissa; an infinity has mantissa zero.
    value.Mantissa = fraction;
  } else if (biased == 0) {
    // Subnormal: no hidden bit, and the exponent is the one biased 1 also gets, so subnormals and
    // the smallest normals share one scale.
    value.Mantissa = fraction;
    value.Exponent = layout.Format.MinExponent;
  } else {
    value.Mantissa = fraction | (std::uint64_t{1} << fractionBits);
    // For double 1.0 the field holds 1023: -1074 - 1 + 1023 = -52, and 2^52 * 2^-52 = 1.
    value.Exponent = layout.Format.MinExponent - 1 + static_cast<int>(biased);
  }
  return value;
}

std::uint64_t EncodeIeee(const TBinaryFloat& value, const TIeeeLayout& layout) {
  const int fractionBits = layout.Format.MantissaBits - 1;
  const std::uint64_t sign = std::uint64_t{value.Negative} << (fractionBits + layout.ExponentBits);
  const std::uint64_t maxBiased = (std::uint64_t{1} << layout.ExponentBits) - 1;
  Assert(value.Class != TFloatClass::NaN, "EncodeIeee: NaN");
  if (value.Class == TFloatClass::Infinite)
    return sign | (maxBiased << fractionBits);
  const std::uint64_t hidden = std::uint64_t{1} << fractionBits;
  Assert(value.Mantissa < 2 * hidden, "EncodeIeee: mantissa too wide");
  // Below the hidden bit the value is zero or subnormal and goes out with field 0; only zero may
  // carry another exponent.
  if (value.Mantissa < hidden) {
    Assert(value.Mantissa == 0 || value.Exponent == layout.Format.MinExponent,
           "EncodeIeee: subnormal value with a normal exponent");
    return sign | value.Mantissa;
  }
  // The inverse of DecodeIeee's formula: exponent -52 gives 1023 for double.
  const int biased = value.Exponent - layout.Format.MinExponent + 1;
  Assert(biased >= 1 && static_cast<std::uint64_t>(biased) < maxBiased,
         "EncodeIeee: exponent out of range");
  return sign | (static_cast<std::uint64_t>(biased) << fractionBits) | (value.Mantissa - hidden);
}

constexpr int ExtendedMaxBiased = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

}  // namespace

TBinaryFloat DecodeSingle(std::uint32_t bits) {
  return DecodeIeee(bits, SingleLayout);
}
std::uint32_t EncodeSingle(const TBinaryFloat& value) {
  // The single layout fills only the low 32 bits, so the cast loses nothing.
  return static_cast<std::uint32_t>(EncodeIeee(value, SingleLayout));
}
TBinaryFloat DecodeDouble(std::uint64_t bits) {
  return DecodeIeee(bits, DoubleLayout);
}
std::uint64_t EncodeDouble(const TBinaryFloat& value) {
  return EncodeIeee(value, DoubleLayout);
}

TBinaryFloat DecodeExtended(std::string_view bytes) {
  Assert(bytes.size() == 10, "DecodeExtended: ten bytes expected");
  const std::uint64_t mantissa = ReadLittleEndian(bytes.substr(0, 8));
  const auto top = static_cast<int>(ReadLittleEndian(bytes.substr(8, 2)));
  const int biased = top & ExtendedMaxBiased;
  TBinaryFloat value;
  value.Negative = (top & 0x8000) != 0;
  value.Mantissa = mantissa;
  if (biased == ExtendedMaxBiased) {
    // Only the bare integer bit is infinity; any other mantissa at the top exponent, zero
    // included, counts as NaN.
    value.Class = mantissa == IntegerBit ? TFloatClass::Infinite : TFloatClass::NaN;
  } else {
    // Fields 0 and 1 share MinExponent, and the mantissa is kept as stored, so an unnormal decodes
    // by value; field 16383 gives -16445 + 16382 = -63, so 0xC000000000000000 * 2^-63 = 1.5.
    value.Exponent = ExtendedFormat.MinExponent + (biased == 0 ? 0 : biased - 1);
  }
  return value;
}

std::string EncodeExtended(const TBinaryFloat& value) {
  Assert(value.Class != TFloatClass::NaN, "EncodeExtended: NaN");
  int biased = ExtendedMaxBiased;
  // The defaults are the infinity encoding, used when the class is not Finite.
  std::uint64_t mantissa = IntegerBit;
  if (value.Class == TFloatClass::Finite) {
    mantissa = value.Mantissa;
    // Without the integer bit the value is stored subnormal (field 0), which only matches its
    // meaning at MinExponent or for zero.
    biased = (mantissa & IntegerBit) != 0 ? value.Exponent - ExtendedFormat.MinExponent + 1 : 0;
    Assert(biased >= 0 && biased < ExtendedMaxBiased, "EncodeExtended: exponent out of range");
    Assert(biased != 0 || mantissa == 0 || value.Exponent == ExtendedFormat.MinExponent,
           "EncodeExtended: subnormal value with a normal exponent");
  }
  const int top = biased | (value.Negative ? 0x8000 : 0);
  std::string bytes;
  bytes.reserve(10);
  AppendLittleEndian(bytes, mantissa, 8);
  AppendLittleEndian(bytes, static_cast<std::uint64_t>(top), 2);
  return bytes;
}

}  // namespace migwizard
