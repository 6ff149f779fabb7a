/*
 * Tests the binary reader through ObjectBinaryToText. It checks that malformed streams fail with
 * the offset and message expected, that every truncation of a sample stream throws, and that deep
 * nesting is refused. It also checks that values in types Delphi's writer does not choose come
 * back, after a round trip through text, as the same values in the types it does choose. WithValue
 * wraps one value in a minimal object, so the value's type byte always sits at offset 11.
 */
#include "formstream/BinaryFormReader.h"

#include <gtest/gtest.h>

#include "formstream/FormStream.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using namespace std::string_literals;

// A stream "TPF0" with one object TA named A holding property P = the value bytes.
std::string WithValue(const std::string& value) {
  // "TPF0" is at 0 to 3, "TA" with its length at 4 to 6, "A" at 7 to 8, "P" at 9 to 10, and the
  // value from 11. The two zeros then end the properties and the children. The literal is split so
  // that "\x01" and the letter after it do not read as one hex escape.
  return std::string(
             "TPF0\x02TA\x01"
             "A\x01P",
             11) +
         value + std::string(2, '\0');
}

// Ints keep bytes such as 0xFF readable in the cases below.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (const int byte : bytes)
    text += static_cast<char>(byte);
  return text;
}

// Returns the message, or "no error" when the stream converts; other exceptions pass through.
std::string ErrorOf(const std::string& binary, TFloatSpelling spelling = TFloatSpelling::Delphi) {
  try {
    ObjectBinaryToText(binary, spelling);
  } catch (const EFormStreamError& error) {
    return error.Message();
  }
  return "no error";
}

TEST(BinaryFormReader, BadStreamsNameTheOffset) {
  struct TCase {
    std::string Binary;
    const char* Message;
  };
  // For the 0x0C case the four-byte count sits at 12 to 15 and the bytes would start at 16, which
  // is the offset named. The empty class name fails at its length byte, at 4. The 0x05 after the
  // 0xF2 prefix is not an integer type, so it fails at 5.
  const TCase cases[] = {
      {"TPF1", "offset 0: the stream does not start with \"TPF0\""},
      {"TPF0", "offset 4: unexpected end of the data"},
      {WithValue(Bytes({0x16})), "offset 11: unknown value type 0x16"},
      {WithValue(Bytes({0xFF})), "offset 11: unknown value type 0xFF"},
      {WithValue(Bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})),
       "offset 16: 4294967295 bytes run past"},
      {WithValue(Bytes({0x0A, 0x05, 0, 0, 0, 1, 2})), "offset 16: 5 bytes run past"},
      {WithValue(Bytes({0x12, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0})), "offset 12: the string runs past"},
      {WithValue(Bytes({0x06, 0x09, 'a'})), "offset 13: 9 bytes run past"},
      {WithValue(Bytes({0x14, 2, 0, 0, 0, 0xC3, 0x28})), "offset 16: invalid UTF-8"},
      {WithValue(Bytes({0x07, 3, 'a', ' ', 'b'})), "offset 12: invalid identifier"},
      {WithValue(Bytes({0x0B, 2, 'a', '=', 0})), "offset 12: invalid set member"},
      {WithValue(Bytes({0x0E, 0x06, 0x00})), "offset 12: a collection item does not start"},
      {std::string("TPF0\x02TA\x01"
                   "A\x03X=Y\x02\x01\0\0",
                   18),
       "offset 9: invalid property name"},
      {std::string("TPF0\x00\x01"
                   "A\0\0",
                   9),
       "offset 4: invalid class name"},
      {std::string("TPF0\xF2\x05TA\x01"
                   "A\0\0",
                   12),
       "offset 5: the child position is not an integer"},
      {WithValue(Bytes({0x05, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF, 0x7F})), "no error"},
  };
  for (const TCase& c : cases) {
    // A substring match skips the common "Invalid binary form at " prefix; the second call only
    // feeds the failure text.
    EXPECT_NE(ErrorOf(c.Binary).find(c.Message), std::string::npos)
        << c.Message << "\n  gave: " << ErrorOf(c.Binary);
  }
  // A NaN has no exact spelling.
  const std::string nan = WithValue(Bytes({0x05, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF, 0x7F}));
  EXPECT_NE(ErrorOf(nan, TFloatSpelling::Exact).find("offset 12: the floating-point value (NAN)"),
            std::string::npos);
}

TEST(BinaryFormReader, EveryTruncationIsAnErrorNeverACrash) {
  const std::string binary = testkit::ReadFileBytes(testkit::TestDataPath("forms/all-values.bin"));
  // Every strict prefix, from empty to one byte short, must throw.
  for (std::size_t length = 0; length < binary.size(); ++length) {
    EXPECT_THROW(ObjectBinaryToText(std::string_view(binary).substr(0, length)), EFormStreamError)
        << length;
  }
  // Bytes after the root object are ignored, as Delphi's reader ignores them.
  EXPECT_EQ(ObjectBinaryToText(binary + "junk"), ObjectBinaryToText(binary));
}

TEST(BinaryFormReader, DeepNestingIsRefusedNotRecursedInto) {
  // 100000 list bytes would recurse that deep; Enter stops them at level 256.
  const std::string lists = WithValue(std::string(100000, '\x01') + std::string(100000, '\0'));
  EXPECT_NE(ErrorOf(lists).find("nest deeper than 256 levels"), std::string::npos);
  std::string objects = "TPF0";
  // Each piece opens an object and ends its properties, and the next nonzero byte opens a child,
  // so the objects nest one inside another.
  for (int i = 0; i < 100000; ++i)
    objects += std::string(
        "\x02TA\x01"
        "A\0",
        6);
  EXPECT_NE(ErrorOf(objects).find("nest deeper than 256 levels"), std::string::npos);
}

// Streams that Delphi's writer would not produce come back as the same values
// in the types it does produce.
TEST(BinaryFormReader, OtherStreamsComeBackAsTheSameValues) {
  struct TCase {
    std::string Value;
    std::string Back;
  };
  // Each value goes to text and back, and comes out in the writer's smallest type: Int32 7 becomes
  // Int8 7, an eight-byte -2 becomes Int8, a two-byte long string becomes a short string, and the
  // identifier True becomes the True byte. The CJK string becomes a wide string, since UTF-8 would
  // take 6 bytes against 4.
  const TCase cases[] = {
      {Bytes({0x04, 7, 0, 0, 0}), Bytes({0x02, 7})},
      {Bytes({0x13, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), Bytes({0x02, 0xFE})},
      {Bytes({0x0C, 2, 0, 0, 0, 'a', 'b'}), Bytes({0x06, 2, 'a', 'b'})},
      {Bytes({0x07, 4, 'T', 'r', 'u', 'e'}), Bytes({0x09})},
      {Bytes({0x14, 6, 0, 0, 0, 0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87}),
       Bytes({0x12, 2, 0, 0, 0, 0x2D, 0x4E, 0x87, 0x65})},
      // A double becomes the extended of the same value (exactly, with exact floats).
      {Bytes({0x15, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}),
       Bytes({0x05, 0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F})},
      {Bytes({0x0E, 0x04, 9, 0, 0, 0, 0x01, 0, 0}), Bytes({0x0E, 0x02, 9, 0x01, 0, 0})},
  };
  for (const TCase& c : cases) {
    const std::string text = ObjectBinaryToText(WithValue(c.Value), TFloatSpelling::Exact);
    EXPECT_EQ(ObjectTextToBinary(text), WithValue(c.Back)) << text;
  }
  // A prefix byte without flags and an Int16 child position take their short forms.
  const std::string header =
      "TPF0\xF0\x02TA\x01"
      "A\0\xF2\x03\x05\0\x02TB\0\0\0\0"s;
  EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(header)),
            "TPF0\x02TA\x01"
            "A\0\xF2\x02\x05\x02TB\0\0\0\0"s);
}

}  // namespace
}  // namespace migwizard
