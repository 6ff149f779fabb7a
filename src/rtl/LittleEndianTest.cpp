#include "rtl/LittleEndian.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

TEST(LittleEndianTest, ReadsAndAppendsLeastSignificantByteFirst) {
  const struct {
    std::uint64_t Value;
    std::size_t Size;
    std::string Bytes;
  } cases[] = {
      {0x12, 1, "\x12"},
      {0xFEFF, 2, "\xFF\xFE"},
      {0x00103000, 4, std::string("\x00\x30\x10\x00", 4)},
      {0x8877665544332211, 8, "\x11\x22\x33\x44\x55\x66\x77\x88"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendLittleEndian(out, c.Value, c.Size);
    EXPECT_EQ(out, "x" + c.Bytes);
    EXPECT_EQ(ReadLittleEndian(c.Bytes), c.Value);
  }
}

TEST(LittleEndianTest, AppendKeepsOnlyTheLowBytes) {
  std::string out;
  AppendLittleEndian(out, 0xAABBCCDD, 2);
  EXPECT_EQ(out, "\xDD\xCC");
  EXPECT_EQ(ReadLittleEndian(""), 0u);
}

}  // namespace
}  // namespace migwizard
