/*
 * Keeps a non-negative integer as 32-bit limbs, least significant first, with no zero limb at the
 * top, so zero is the empty vector. Each operation that can leave a zero on top ends in Trim, and
 * IsZero and Compare rely on that. Powers of five are multiplied in from a table of 5^(256 i)
 * built on first use, then in steps of 5^13, then by one last smaller factor. Powers of ten are a
 * power of five followed by a left shift.
 */
#include "floattext/BigUnsigned.h"

#include <algorithm>

#include "rtl/Exceptions.h"

namespace migwizard {

namespace {

constexpr std::uint32_t FivePower13 = 1220703125;  // the largest power of 5 below 2^32
constexpr std::uint32_t Billion = 1000000000;

// Powers 5^(256 i) up to past the largest exponent decimal conversion needs
// (about 17,000), built once: multiplying by one of them replaces hundreds of
// small multiplications.
constexpr int TableStep = 256;
constexpr int TableSize = 72;

const std::vector<TBigUnsigned>& Pow5Table() {
  static const std::vector<TBigUnsigned> table = [] {
    TBigUnsigned step(1);
    // Nineteen factors of 5^13 make 5^247; the 5^9 after them completes 5^256.
    for (int i = 0; i < TableStep / 13; ++i)
      step.MultiplySmall(FivePower13);
    step.MultiplySmall(5 * 5 * 5 * 5 * 5 * 5 * 5 * 5 * 5);  // 256 = 19 * 13 + 9
    std::vector<TBigUnsigned> powers{TBigUnsigned(1)};
    // Entry i is 5^(256 i); 72 entries reach 5^18176.
    while (static_cast<int>(powers.size()) < TableSize) {
      TBigUnsigned next = powers.back();
      next.Multiply(step);
      powers.push_back(std::move(next));
    }
    return powers;
  }();
  return table;
}

}  // namespace

TBigUnsigned::TBigUnsigned(std::uint64_t value) {
  while (value != 0) {
    // Zero pushes no limb and so stays empty, keeping the no-top-zero rule.
    FLimbs.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

TBigUnsigned TBigUnsigned::FromDecimal(std::string_view digits) {
  TBigUnsigned result;
  std::size_t pos = 0;
  while (pos < digits.size()) {
    // Nine digits at a time, since 10^9 still fits in 32 bits. "1234567890123" reads as 123456789,
    // then that times 10^4 plus 123. Empty text gives zero.
    const std::size_t take = std::min<std::size_t>(9, digits.size() - pos);
    std::uint32_t chunk = 0, scale = 1;
    for (std::size_t i = 0; i < take; ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[pos + i] - '0');
      scale *= 10;
    }
    result.MultiplySmall(scale);
    result.AddSmall(chunk);
    pos += take;
  }
  return result;
}

int TBigUnsigned::BitLength() const {
  if (FLimbs.empty())
    return 0;
  std::uint32_t top = FLimbs.back();
  int bits = 0;
  while (top != 0) {
    ++bits;
    top >>= 1;
  }
  // e.g. 2^40 is limbs {0, 256}; the top limb has 9 bits, so the length is 32 + 9 = 41.
  return static_cast<int>(FLimbs.size() - 1) * 32 + bits;
}

std::string TBigUnsigned::ToDecimal() const {
  if (IsZero())
    return "0";
  TBigUnsigned rest = *this;
  std::vector<std::uint32_t> chunks;  // groups of nine digits, lowest first
  while (!rest.IsZero())
    chunks.push_back(rest.DivideSmall(Billion));
  std::string text = std::to_string(chunks.back());
  for (auto it = chunks.rbegin() + 1; it != chunks.rend(); ++it) {
    const std::string group = std::to_string(*it);
    // Groups below the top are padded to nine digits: 10^9 + 7 gives chunks {7, 1}, read as "1"
    // then "000000007".
    text.append(9 - group.size(), '0');
    text += group;
  }
  return text;
}

void TBigUnsigned::MultiplySmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : FLimbs) {
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0)
    FLimbs.push_back(static_cast<std::uint32_t>(carry));
  // A factor of zero leaves every limb zero, which Trim then removes.
  Trim();
}

void TBigUnsigned::Multiply(const TBigUnsigned& factor) {
  // Schoolbook multiplication into a fresh vector as long as both operands together, which holds
  // any product. Each 64-bit sum fits: (2^32-1)^2 plus two values below 2^32 is at most 2^64 - 1.
  std::vector<std::uint32_t> product(FLimbs.size() + factor.FLimbs.size(), 0);
  for (std::size_t i = 0; i < FLimbs.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < factor.FLimbs.size(); ++j) {
      const std::uint64_t sum =
          static_cast<std::uint64_t>(FLimbs[i]) * factor.FLimbs[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    // Row i's final carry lands in a slot that no earlier row has written.
    product[i + factor.FLimbs.size()] = static_cast<std::uint32_t>(carry);
  }
  FLimbs = std::move(product);
  Trim();
}

void TBigUnsigned::AddSmall(std::uint32_t addend) {
  std::uint64_t carry = addend;
  // The carry runs upward and appends a limb when it passes the top; an addend of zero changes
  // nothing.
  for (std::size_t i = 0; carry != 0; ++i) {
    if (i == FLimbs.size())
      FLimbs.push_back(0);
    const std::uint64_t sum = static_cast<std::uint64_t>(FLimbs[i]) + carry;
    FLimbs[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
}

void TBigUnsigned::MultiplyPow5(int exponent) {
  Assert(exponent >= 0, "MultiplyPow5: negative exponent");
  const std::vector<TBigUnsigned>& table = Pow5Table();
  // Takes the largest table power that fits. Exponent 600 takes 5^512 (index 2), and six steps of
  // 5^13 then leave 10, so the last factor is 5^10. An exponent beyond the table's reach takes its
  // last entry repeatedly.
  while (exponent >= TableStep) {
    const int index = std::min(exponent / TableStep, TableSize - 1);
    Multiply(table[static_cast<std::size_t>(index)]);
    exponent -= index * TableStep;
  }
  for (; exponent >= 13; exponent -= 13)
    MultiplySmall(FivePower13);
  std::uint32_t factor = 1;
  for (; exponent > 0; --exponent)
    factor *= 5;
  // When nothing is left the factor is 1.
  MultiplySmall(factor);
}

void TBigUnsigned::MultiplyPow10(int exponent) {
  MultiplyPow5(exponent);
  ShiftLeft(exponent);
}

void TBigUnsigned::ShiftLeft(int bits) {
  Assert(bits >= 0, "ShiftLeft: negative shift");
  if (IsZero() || bits == 0)
    return;
  // e.g. 40 bits is one whole limb plus 8 bits. Each limb shifts by 8 and takes in the 8 bits that
  // left the limb below it, then one zero limb goes in at the bottom.
  const int limbs = bits / 32, rest = bits % 32;
  if (rest != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : FLimbs) {
      const std::uint32_t next = limb >> (32 - rest);
      limb = (limb << rest) | carry;
      carry = next;
    }
    if (carry != 0)
      FLimbs.push_back(carry);
  }
  FLimbs.insert(FLimbs.begin(), static_cast<std::size_t>(limbs), 0);
}

void TBigUnsigned::ShiftRightOne() {
  for (std::size_t i = 0; i < FLimbs.size(); ++i) {
    // Each limb takes the lowest bit of the limb above as its new top bit.
    const std::uint32_t high = i + 1 < FLimbs.size() ? FLimbs[i + 1] << 31 : 0;
    FLimbs[i] = (FLimbs[i] >> 1) | high;
  }
  Trim();
}

bool TBigUnsigned::ShiftRight(int bits) {
  Assert(bits >= 0, "ShiftRight: negative shift");
  const std::size_t limbs = static_cast<std::size_t>(bits / 32);
  const int rest = bits % 32;
  // Shifting out all limbs or more leaves zero; bits were lost unless the value already was zero.
  if (limbs >= FLimbs.size()) {
    const bool dropped = !IsZero();
    FLimbs.clear();
    return dropped;
  }
  bool dropped = false;
  for (std::size_t i = 0; i < limbs; ++i)
    dropped = dropped || FLimbs[i] != 0;
  FLimbs.erase(FLimbs.begin(), FLimbs.begin() + static_cast<std::ptrdiff_t>(limbs));
  if (rest != 0) {
    // Once the whole limbs are gone, the low `rest` bits of the new bottom limb are the last ones
    // lost.
    dropped = dropped || (FLimbs[0] & ((1u << rest) - 1)) != 0;
    for (std::size_t i = 0; i < FLimbs.size(); ++i) {
      const std::uint32_t high = i + 1 < FLimbs.size() ? FLimbs[i + 1] << (32 - rest) : 0;
      FLimbs[i] = (FLimbs[i] >> rest) | high;
    }
  }
  Trim();
  return dropped;
}

bool TBigUnsigned::DividePow5(int exponent) {
  Assert(exponent >= 0, "DividePow5: negative exponent");
  bool dropped = false;
  for (; exponent >= 13; exponent -= 13)
    dropped = DivideSmall(FivePower13) != 0 || dropped;
  std::uint32_t divisor = 1;
  for (; exponent > 0; --exponent)
    divisor *= 5;
  return DivideSmall(divisor) != 0 || dropped;
}

void TBigUnsigned::Subtract(const TBigUnsigned& other) {
  // Since this value is not below other, other has no limb beyond this one's length, and no borrow
  // is left after the top limb.
  Assert(Compare(*this, other) >= 0, "Subtract: result below zero");
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < FLimbs.size(); ++i) {
    std::int64_t difference = static_cast<std::int64_t>(FLimbs[i]) - borrow -
                              (i < other.FLimbs.size() ? other.FLimbs[i] : 0);
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0)
      difference += std::int64_t{1} << 32;
    FLimbs[i] = static_cast<std::uint32_t>(difference);
  }
  Trim();
}

std::uint32_t TBigUnsigned::DivideSmall(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (auto it = FLimbs.rbegin(); it != FLimbs.rend(); ++it) {
    // The remainder stays below the divisor, so current is below divisor * 2^32 and each quotient
    // limb fits in 32 bits.
    const std::uint64_t current = (remainder << 32) | *it;
    *it = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

int TBigUnsigned::Compare(const TBigUnsigned& a, const TBigUnsigned& b) {
  // Limb counts decide first, which is sound only because neither value has a zero top limb.
  if (a.FLimbs.size() != b.FLimbs.size())
    return a.FLimbs.size() < b.FLimbs.size() ? -1 : 1;
  for (std::size_t i = a.FLimbs.size(); i-- > 0;) {
    if (a.FLimbs[i] != b.FLimbs[i])
      return a.FLimbs[i] < b.FLimbs[i] ? -1 : 1;
  }
  return 0;
}

void TBigUnsigned::Trim() {
  while (!FLimbs.empty() && FLimbs.back() == 0)
    FLimbs.pop_back();
}

}  // namespace migwizard
