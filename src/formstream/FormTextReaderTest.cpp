/*
 * Checks ObjectTextToBinary, which turns the text form of a component stream into its binary form.
 * Each test runs a table of inputs through the converter and compares the result as uppercase hex.
 * The tables cover every accepted spelling of a property value, object headers and nesting, error
 * messages that give the line and column, and the nesting limit. Value cases are wrapped in a
 * fixed one-property object so that only the value's own bytes are compared.
 */
#include "formstream/FormTextReader.h"

#include <gtest/gtest.h>

#include "formstream/FormStream.h"

namespace migwizard {
namespace {

// Two uppercase hex digits per byte, high half first: a byte 0xAB gives "AB". The cast to unsigned
// char keeps bytes from 128 up from shifting in as negative values.
std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

// The bytes of one property value, after the value type.
std::string ValueHex(const std::string& value) {
  // Wraps the value as property P of a one-object text, so the converter reads it exactly as it
  // would read a real property value.
  const std::string binary = ObjectTextToBinary("object A: TA\r\n  P = " + value + "\r\nend\r\n");
  // The literal is split so that the escape \x01 does not take the following letter A as another
  // hex digit. The explicit length of 11 is the byte count of the fixed head.
  const std::string head = std::string(
      "TPF0\x02TA\x01"
      "A\x01P",
      11);
  // EXPECT rather than ASSERT: a bad head is reported, tagged with the value text, and the value
  // bytes are still returned for the caller's comparison.
  EXPECT_EQ(binary.substr(0, head.size()), head) << value;
  EXPECT_EQ(binary.substr(binary.size() - 2), std::string(2, '\0')) << value;
  // Everything between the fixed head and the last two bytes, which must be zero, is the value,
  // including its value-type byte.
  return Hex(binary.substr(head.size(), binary.size() - head.size() - 2));
}

// Several spellings of one number must give the same bytes, and case, blanks, line breaks inside a
// "+" join and parentheses each change only what the cases show.
TEST(FormTextReader, ReadsEverySpellingOfAValue) {
  struct TCase {
    const char* Text;
    const char* Hex;
  };
  const TCase cases[] = {
      {"1.5", "0500000000000000C0FF3F"},
      {"1.50000000000000000000E+0000", "0500000000000000C0FF3F"},  // Free Pascal's layout
      {" 15e-1", "0500000000000000C0FF3F"},
      {"1.", "050000000000000080FF3F"},
      {"-0.0",
       "050000000000000000"
       "0080"},
      {"7S", "0F0000E040"},
      {"42086.75d", "1100000000D88CE440"},
      {"42005D", "1100000000A082E440"},
      {"123456c", "1040E2010000000000"},
      {"1.5e2C", "109600000000000000"},
      {"-5", "02FB"},
      {"192", "03C000"},
      {"100000", "04A0860100"},
      {"5000000000", "1300F2052A01000000"},
      {"$10", "0210"},
      {"$FFFFFFFFFFFFFFFF", "02FF"},
      {"'a' + 'b'", "06026162"},
      {"'a' +\r\n    'b'", "06026162"},
      {"'a'#13'b'", "0603610D62"},
      {"#$41#66", "06024142"},
      {"'It''s'", "060449742773"},
      {"''", "0600"},
      {"'Cr\xE9"
       "dit'",
       "06064372E9646974"},
      {"#1046'a'", "1403000000D09661"},
      {"#233", "1201000000E900"},
      {"#55357#56832", "12020000003DD800DE"},
      {"#55357", "12010000003DD8"},
      {"Null", "00"},
      {"nULL", "00"},
      {"(Null)", "0107044E756C6C00"},  // 00 would end the list
      {"TRUE", "09"},
      {"false", "08"},
      {"Nil", "0D"},
      {"alClient", "0708616C436C69656E74"},
      {"DM . SQLC", "0707444D2E53514C43"},
      {"True.Value", "070A547275652E56616C7565"},
      {"{0a 0B}", "0A020000000A0B"},
      {"{}", "0A00000000"},
      {"[ ]", "0B00"},
      {"[akLeft,akTop]", "0B06616B4C65667405616B546F7000"},
      {"[0, -1]", "0B0130022D3100"},
      {"()", "0100"},
      {"#1046#1046",
       "12020000001604"
       "1604"},  // as long in UTF-8 as in UTF-16
      {"(#1046#1046)",
       "011404000000D096D096"
       "00"},  // a tie goes to UTF-8 in a list,
      {"(1 (a) True)",
       "0102010107016100"
       "0900"},
      {"<>", "0E00"},
      {"< item end item [2] X = 1 end >",
       "0E0100"
       "020201015802010000"},
  };
  // Each case is checked even after one fails, and a failure names the text that produced it.
  for (const TCase& c : cases)
    EXPECT_EQ(ValueHex(c.Text), c.Hex) << c.Text;
}

TEST(FormTextReader, ReadsObjectHeadersAndNesting) {
  struct TCase {
    const char* Text;
    const char* Hex;
  };
  const TCase cases[] = {
      {"Object A: TA END", "5450463002544101410000"},
      {"object TLabel end", "5450463006544C6162656C000000"},
      {"object TLabel [1] end", "54504630F2020106544C6162656C000000"},
      {"INHERITED A: TA [2] end",
       "54504630F30202025441014100"
       "00"},
      {"inline F: TF end", "54504630F402544601460000"},
      {"\xEF\xBB\xBF"
       "object A: TA\r\n  X = 1\r\n  object B: TB\r\n  end\r\nend\r\n \r\n",
       "54504630025441014101580201"
       "00"
       "0254420142"
       "0000"
       "00"},
  };
  // Headers are compared as whole streams, because the prefix byte, the names and the closing
  // zeros all depend on the header's words and position.
  for (const TCase& c : cases)
    EXPECT_EQ(Hex(ObjectTextToBinary(c.Text)), c.Hex) << c.Text;
}

TEST(FormTextReader, ErrorsNameTheLineAndColumn) {
  struct TCase {
    const char* Text;
    const char* Where;
  };
  const TCase cases[] = {
      {"", "line 1, column 1: 'object', 'inherited' or 'inline' expected"},
      {"object A: TA\r\n  X = 'abc\r\nend", "line 2, column 7: unterminated string"},
      {"object A: TA\r\n  X = - 1\r\nend", "line 2, column 7: unexpected character '-'"},
      {"object A: TA\n  X = 1.5x\nend", "line 2, column 7: invalid number"},
      {"object A: TA\r  X = 1\r\n  Y = 1.5x\nend", "line 3, column 7: invalid number"},
      {"object A: TA\n  X = +5\nend", "line 2, column 7"},
      {"object A: TA\n  X = .5\nend", "line 2, column 7: value expected"},
      {"object A: TA\n  X = {0A0}\nend", "line 2, column 11: hex digit pair expected"},
      {"object A: TA\n  X = {0A", "line 2, column 7: unterminated binary data"},
      {"object A: TA\n  X = #70000\nend", "line 2, column 7: character code above 65535"},
      {"object A: TA\n  X = 9223372036854775808\nend", "line 2, column 7: integer out of range"},
      {"object A: TA\n  X = 1e5000\nend", "line 2, column 7: number out of range"},
      {"object A: TA\n  X = 1e39s\nend", "line 2, column 7: number out of range"},
      {"object A: TA\n  X = 'a' +\nend", "line 3, column 1: string expected after '+'"},
      {"object A: TA\n  X 1\nend", "line 2, column 5: '=' expected"},
      {"object A: TA\n  X = 1\n", "line 3, column 1: 'end' expected but the end of the text found"},
      {"object A: TA\n  X = <item Y = 1>\nend", "line 2, column 18: 'end' expected"},
      {"object A: TA\nend\nobject B: TB\nend", "line 3, column 1: text after the end of the root"},
      {"object A: TA\n  object B: TB\n  end\n  X = 1\nend", "line 4, column 3: 'end' expected"},
  };
  // The expected text only has to occur somewhere in the message, so a case may give just its
  // position, as the "+5" case does. An exception of any other type is not caught here and fails
  // the whole test.
  for (const TCase& c : cases) {
    try {
      ObjectTextToBinary(c.Text);
      // ADD_FAILURE records the failure without leaving the loop, so the remaining texts are still
      // tried.
      ADD_FAILURE() << "no error for: " << c.Text;
    } catch (const EFormStreamError& error) {
      EXPECT_NE(error.Message().find(c.Where), std::string::npos)
          << c.Text << "\n  gave: " << error.Message();
    }
  }
}

TEST(FormTextReader, DeepNestingIsRefusedNotRecursedInto) {
  // The 100000 open parentheses go far past MaxNesting. The converter must reject them with its
  // own error rather than recurse until the stack runs out.
  const std::string lists = "object A: TA\n  X = " + std::string(100000, '(');
  EXPECT_THROW(ObjectTextToBinary(lists), EFormStreamError);
  std::string objects;
  for (int i = 0; i < 100000; ++i)
    objects += "object A: TA\n";
  // The same limit applies to objects. The message must say the limit was passed, not report a
  // missing "end".
  try {
    ObjectTextToBinary(objects);
    FAIL() << "no error";
  } catch (const EFormStreamError& error) {
    EXPECT_NE(error.Message().find("nest deeper than"), std::string::npos) << error.Message();
  }
  // As deep as allowed still reads.
  std::string deep = "object A: TA\n  X = ";
  // 200 nested lists stay under the limit of 256, so the text converts without error.
  deep += std::string(200, '(') + std::string(200, ')') + "\nend\n";
  EXPECT_NO_THROW(ObjectTextToBinary(deep));
}

}  // namespace
}  // namespace migwizard
