#include "formstream/FormStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "testing/TempDir.h"

namespace migwizard {
namespace {

std::string Fixture(const std::string& name) {
  return testkit::ReadFileBytes(testkit::TestDataPath("forms/" + name));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST(FormStream, WorkedExampleConvertsBothWays) {
  const std::string binary = Fixture("worked-example.bin"), text = Fixture("worked-example.txt");
  EXPECT_EQ(ObjectBinaryToText(binary), text);
  EXPECT_EQ(ObjectTextToBinary(text), binary);
}

// all-values.bin holds every value type, each written as Delphi writes it.
TEST(FormStream, EveryValueTypeComesBackByteForByteWithExactFloats) {
  const std::string binary = Fixture("all-values.bin");
  EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(binary, TFloatSpelling::Exact)), binary);
}

TEST(FormStream, DelphiLayoutTextComesBackUnchanged) {
  const std::string binary = Fixture("all-values.bin"), text = Fixture("all-values.txt");
  EXPECT_EQ(ObjectBinaryToText(binary), text);
  EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(text)), text);
}

TEST(FormStream, ExactSpellingDiffersFromDelphisOnlyWhereDelphisLosesBits) {
  const std::vector<std::string> delphi = Lines(Fixture("all-values.txt"));
  const std::vector<std::string> exact =
      Lines(ObjectBinaryToText(Fixture("all-values.bin"), TFloatSpelling::Exact));
  ASSERT_EQ(delphi.size(), exact.size());
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < exact.size(); ++i) {
    if (exact[i] != delphi[i])
      changed.push_back(exact[i]);
  }
  const std::vector<std::string> expected = {"  Third = 0.33333333333333333334\r",
                                             "  Tiny = 1E-20\r", "  Subnormal = 4E-4951\r"};
  EXPECT_EQ(changed, expected);
}

// Free Pascal's run-time library converts between the same two forms. Its
// converter is compiled once into a small program and run on files; where both
// handle a value type alike, its bytes must equal ours.
class TFreePascalOracle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::system("command -v fpc > /dev/null 2>&1") != 0)
      return;
    FFolder = std::make_unique<testkit::TTempDir>();
    testkit::WriteFileBytes(FFolder->Path() / "conv.pas", Program);
    const std::string command =
        "cd '" + FFolder->Path().string() + "' && fpc -v0 -oconv conv.pas > fpc.log 2>&1";
    if (std::system(command.c_str()) == 0)
      FProgram = (FFolder->Path() / "conv").string();
  }
  static void TearDownTestSuite() { FFolder.reset(); }

  void SetUp() override {
    if (!FFolder)
      GTEST_SKIP() << "fpc is not installed";
    ASSERT_FALSE(FProgram.empty()) << testkit::ReadFileBytes(FFolder->Path() / "fpc.log");
  }

  // Runs Free Pascal's ObjectBinaryToText ("text") or ObjectTextToBinary ("binary").
  static std::string Convert(const std::string& direction, const std::string& input) {
    const auto in = FFolder->Path() / "in", out = FFolder->Path() / "out";
    testkit::WriteFileBytes(in, input);
    const std::string command =
        "'" + FProgram + "' " + direction + " '" + in.string() + "' '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return testkit::ReadFileBytes(out);
  }

  static constexpr const char* Program =
      "program conv;\n{$mode objfpc}{$H+}\nuses Classes, SysUtils;\n"
      "var Input, Output: TFileStream;\nbegin\n"
      "  Input := TFileStream.Create(ParamStr(2), fmOpenRead);\n"
      "  Output := TFileStream.Create(ParamStr(3), fmCreate);\n"
      "  try\n"
      "    if ParamStr(1) = 'text' then ObjectBinaryToText(Input, Output)\n"
      "    else ObjectTextToBinary(Input, Output);\n"
      "  finally\n    Output.Free;\n    Input.Free;\n  end;\nend.\n";
  static std::unique_ptr<testkit::TTempDir> FFolder;
  static std::string FProgram;
};

std::unique_ptr<testkit::TTempDir> TFreePascalOracle::FFolder;
std::string TFreePascalOracle::FProgram;

// fpc-common.bin holds the value types both converters treat alike: no Null,
// no suffixed floats, no doubles, no UTF-8 strings, no item orders.
TEST_F(TFreePascalOracle, ReadsOurTextIntoTheSameBytes) {
  const std::string binary = Fixture("fpc-common.bin");
  EXPECT_EQ(Convert("binary", ObjectBinaryToText(binary)), binary);
  // Raw 8-bit string bytes stay raw in our text and in Free Pascal's reading.
  const std::string ansi = std::string(
                               "TPF0\x02TA\x01"
                               "A\x01P\x06\x04"
                               "\xC0\xE9\x80\xFF",
                               17) +
                           std::string(2, '\0');
  EXPECT_EQ(Convert("binary", ObjectBinaryToText(ansi)), ansi);
}

TEST_F(TFreePascalOracle, WeReadItsTextIntoTheSameBytes) {
  const std::string binary = Fixture("fpc-common.bin");
  EXPECT_EQ(ObjectTextToBinary(Convert("text", binary)), binary);
}

TEST_F(TFreePascalOracle, DelphiLayoutTextGivesTheSameBytes) {
  const std::string text = Fixture("worked-example.txt");
  EXPECT_EQ(ObjectTextToBinary(text), Convert("binary", text));
}

// Forms converted with the mended rules (a long connection parameter written
// as one string, an object named like a keyword, an LF-only form) load in
// Free Pascal's reader too, into the same bytes as ours.
TEST_F(TFreePascalOracle, ConvertedRealCodeFormsLoadAlike) {
  for (const char* name : {"Conn.dfm", "Unix.dfm"}) {
    const std::string text =
        testkit::ReadFileBytes(testkit::TestDataPath(std::string("job/fidelity/expected/") + name));
    EXPECT_EQ(Convert("binary", text), ObjectTextToBinary(text)) << name;
  }
}

// A UTF-8 text form's non-ASCII strings become Unicode strings (UTF-8 when
// shorter, else wide), never 8-bit strings holding UTF-8 bytes; an 8-bit
// text form keeps its bytes.
TEST(FormStream, Utf8TextStoresUnicodeStrings) {
  const auto binary = [](const std::string& caption, TFormCharset charset) {
    return ObjectTextToBinary("object A: TA\r\n  Caption = '" + caption + "'\r\nend\r\n", charset);
  };
  const std::string cafe = "Caf\xC3\xA9";
  const std::string orders = "\xD0\x97\xD0\xB0\xD0\xBA\xD0\xB0\xD0\xB7\xD1\x8B";  // six letters
  const std::string wideOrders(
      "\x12\x06\x00\x00\x00\x17\x04\x30\x04\x3A\x04\x30\x04\x37\x04\x4B\x04", 17);
  struct TCase {
    std::string Caption;
    TFormCharset Charset;
    std::string Stored;
  };
  const TCase cases[] = {
      {cafe, TFormCharset::Utf8, std::string("\x14\x05\x00\x00\x00", 5) + cafe},
      {orders, TFormCharset::Utf8, wideOrders},
      {"plain", TFormCharset::Utf8, "\x06\x05plain"},
      {cafe, TFormCharset::Ansi, "\x06\x05" + cafe},
  };
  for (const TCase& c : cases) {
    EXPECT_NE(binary(c.Caption, c.Charset).find("Caption" + c.Stored), std::string::npos)
        << c.Caption;
  }
  // The UTF-8 mark says the same as the charset.
  EXPECT_EQ(ObjectTextToBinary("\xEF\xBB\xBFobject A: TA\r\n  Caption = '" + cafe + "'\r\nend\r\n"),
            binary(cafe, TFormCharset::Utf8));
  EXPECT_THROW(binary("\xC3(", TFormCharset::Utf8), EFormStreamError);
}

}  // namespace
}  // namespace migwizard
