/*
 * Checks the type byte StringValue picks for a property and for a list item, and the exact bytes
 * Integer writes at the edges of each integer type.
 */
#include "formstream/FormBinaryWriter.h"

#include <gtest/gtest.h>

#include "formstream/FormValueType.h"

namespace migwizard {
namespace {

// The first byte written is the type.
std::uint8_t TypeOf(const std::u16string& units, bool wide, bool listItem) {
  TFormBinaryWriter writer;
  writer.StringValue({units, wide}, listItem);
  return static_cast<std::uint8_t>(writer.Bytes()[0]);
}

TEST(FormBinaryWriter, StringTypesFollowTheWritersRule) {
  struct TCase {
    std::u16string Units;
    bool Wide;
    std::uint8_t Property, ListItem;
  };
  // The 255 and 256 cases sit on either side of the short-string limit; the é case takes 5 UTF-8
  // bytes against 8 UTF-16 bytes.
  const TCase cases[] = {
      {u"", false, vaString, vaString},
      {std::u16string(255, u'x'), false, vaString, vaString},
      {std::u16string(256, u'x'), false, vaLString, vaLString},
      {u"caf\u00E9", true, vaUTF8String, vaUTF8String},  // 5 bytes against 8
      {u"\u0416\u0416", true, vaWString, vaUTF8String},  // 4 against 4: a tie
      {u"\u4E2D\u6587", true, vaWString, vaWString},     // 6 against 4
      {u"\U0001F600", true, vaWString, vaUTF8String},    // a pair: 4 against 4
      {std::u16string(u"\xD83D"
                      u"ab"),
       true, vaWString, vaWString},  // a lone half pair
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TypeOf(c.Units, c.Wide, false), c.Property) << c.Units.size();
    EXPECT_EQ(TypeOf(c.Units, c.Wide, true), c.ListItem) << c.Units.size();
  }
}

TEST(FormBinaryWriter, IntegersTakeTheSmallestType) {
  struct TCase {
    std::int64_t Value;
    std::string Bytes;
  };
  // -32769 is just below Int16, so it takes Int32 and is written FF 7F FF FF; 2147483648 is just
  // above Int32 and takes Int64.
  const TCase cases[] = {
      {127, std::string("\x02\x7F", 2)},
      {-128, std::string("\x02\x80", 2)},
      {128, std::string("\x03\x80\x00", 3)},
      {-32769, std::string("\x04\xFF\x7F\xFF\xFF", 5)},
      {2147483648LL, std::string("\x13\x00\x00\x00\x80\x00\x00\x00\x00", 9)},
  };
  for (const TCase& c : cases) {
    TFormBinaryWriter writer;
    writer.Integer(c.Value);
    EXPECT_EQ(writer.Bytes(), c.Bytes) << c.Value;
  }
}

}  // namespace
}  // namespace migwizard
