// The checks that read a form and build nothing must say exactly what the
// conversions say about the same input: it loads, or the same error with the
// same message and line.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <typeinfo>

#include "formstream/FormStream.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

// What reading gave: "loads", or the exception's type, message and line.
template <class TRead>
std::string Outcome(TRead read) {
  try {
    read();
    return "loads";
  } catch (const EFormStreamError& error) {
    return "EFormStreamError line " + std::to_string(error.Line()) + ": " + error.what();
  } catch (const std::exception& error) {
    return std::string(typeid(error).name()) + ": " + error.what();
  }
}

// The outcome of the conversion of a text; fails the test when the check differs.
std::string CompareText(std::string_view text, TFormCharset charset) {
  const std::string converted = Outcome([&] { ObjectTextToBinary(text, charset); });
  EXPECT_EQ(Outcome([&] { CheckObjectText(text, charset); }), converted) << text;
  return converted;
}

std::string CompareBinary(std::string_view binary, TFloatSpelling spelling) {
  const std::string converted = Outcome([&] { ObjectBinaryToText(binary, spelling); });
  EXPECT_EQ(Outcome([&] { CheckObjectBinary(binary, spelling); }), converted);
  return converted;
}

std::string Fixture(const std::string& name) {
  return testkit::ReadFileBytes(testkit::TestDataPath("forms/" + name));
}

TEST(FormStreamCheck, DamagedTextFailsAlikeInBothCharsets) {
  const std::string head = "object A: TA\r\n  X = ";
  const std::string cases[] = {
      "",
      "end",
      head + "'abc\r\nend",
      head + "- 1\r\nend",
      head + "1.5x\r\nend",
      head + "$\r\nend",
      head + "$11112222333344445\r\nend",
      head + "{0A0}\r\nend",
      head + "{0A",
      head + "#70000\r\nend",
      head + "#\r\nend",
      head + "9223372036854775808\r\nend",
      head + "1e5000\r\nend",
      head + "1e39s\r\nend",
      head + "1e400c\r\nend",
      head + "'a' +\r\nend",
      head + "'caf\xC3(' end",
      head + "[a b]\r\nend",
      head + "['a']\r\nend",
      head + "[" + std::string(256, 'm') + "]\r\nend",
      head + "<item Y = 1>\r\nend",
      head + "<end>\r\nend",
      head + "a." + std::string(300, 'b') + "\r\nend",
      head + "(\r\nend",
      head + std::string(300, '(') + "\r\nend",
      head + "1\r\n",
      head + "1\r\n  object B: TB [x] end end",
      head + "1\r\n  object B: end end",
      head + "1\r\n  Y 2\r\nend",
      head + "1\r\n  " + std::string(256, 'Y') + " = 2\r\nend",
      head + "1\r\nend\r\nobject B: TB\r\nend",
      head + "1\r\nend\r\n\x01",
      "object A: TA\n  object B: TB\n  end\n  X = 1\nend",
  };
  for (const std::string& text : cases) {
    // Bad UTF-8 is damage in a UTF-8 form only.
    const std::string ansi = CompareText(text, TFormCharset::Ansi);
    EXPECT_NE(CompareText(text, TFormCharset::Utf8), "loads") << text;
    EXPECT_EQ(ansi == "loads", text.find('\xC3') != std::string::npos) << text;
  }
  // And every spelling of every value that loads.
  EXPECT_EQ(CompareText(Fixture("all-values.txt"), TFormCharset::Ansi), "loads");
  EXPECT_EQ(CompareText(Fixture("worked-example.txt"), TFormCharset::Utf8), "loads");
}

TEST(FormStreamCheck, DamagedStreamsFailAlike) {
  const std::string binary = Fixture("all-values.bin");
  for (std::size_t length = 0; length <= binary.size(); ++length)
    CompareBinary(std::string_view(binary).substr(0, length), TFloatSpelling::Exact);
  const std::string nan = std::string(
      "TPF0\x02TA\x01"
      "A\x01P\x05\0\0\0\0\0\0\xC0\xFF\xFF\x7F\0\0",
      24);
  EXPECT_NE(CompareBinary(nan, TFloatSpelling::Exact), "loads");
  EXPECT_EQ(CompareBinary(nan, TFloatSpelling::Delphi), "loads");
}

// Random edits of forms that load: both kinds of outcome must come up, and
// each must be the same from the check as from the conversion.
TEST(FormStreamCheck, EditedFormsFailAlike) {
  std::mt19937 random(20261213);
  const auto below = [&](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  constexpr std::string_view TextBytes = " \r\n=:.,+-'#$()[]{}<>eEdsx0\x80";
  const std::string texts[] = {Fixture("all-values.txt"), Fixture("worked-example.txt")};
  const std::string streams[] = {Fixture("all-values.bin"), Fixture("worked-example.bin")};
  int loads = 0, fails = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string text = texts[round % 2], stream = streams[round % 2];
    for (std::size_t edits = 1 + below(3); edits > 0; --edits) {
      const std::size_t at = below(text.size());
      switch (below(3)) {
        case 0:
          text.insert(at, 1, TextBytes[below(TextBytes.size())]);
          break;
        case 1:
          text.erase(at, 1);
          break;
        default:
          text[at] = TextBytes[below(TextBytes.size())];
      }
      stream[below(stream.size())] = static_cast<char>(below(256));
    }
    const TFormCharset charset = round % 4 < 2 ? TFormCharset::Ansi : TFormCharset::Utf8;
    for (const std::string& outcome :
         {CompareText(text, charset), CompareBinary(stream, TFloatSpelling::Exact)})
      ++(outcome == "loads" ? loads : fails);
  }
  EXPECT_GT(loads, 100);
  EXPECT_GT(fails, 100);
}

}  // namespace
}  // namespace migwizard
