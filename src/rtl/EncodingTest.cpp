/*
 * Tests reading by byte-order mark, byte-for-byte write-back, and the UTF-8/UTF-16 conversions.
 * Read runs all three readers and compares their results, WriteBack joins the preamble and
 * EncodeText as a writer would, and most tests check WriteBack(Read(bytes)) against the input.
 * Error cases check that EEncodingError is raised for odd UTF-16 sizes, invalid UTF-8 and a
 * character left unfinished in TTextEncoder.
 */
#include "rtl/Encoding.h"

#include <gtest/gtest.h>

#include <random>

namespace migwizard {
namespace {

struct TRead {
  TEncoding Enc;
  std::string Text;
};

// Reads the bytes as ReadTextFile does, and checks that the view and the
// in-place reading give the same.
TRead Read(std::string_view bytes) {
  TRead result;
  ReadTextFile(bytes, result.Enc, result.Text, "Unit1.pas");
  TRead inPlace;
  ReadTextFileInPlace(std::string(bytes), inPlace.Enc, inPlace.Text, "Unit1.pas");
  EXPECT_EQ(inPlace.Enc, result.Enc);
  EXPECT_EQ(inPlace.Text, result.Text);
  TEncoding viewEnc;
  std::string decoded;
  EXPECT_EQ(ReadTextView(bytes, viewEnc, decoded, "Unit1.pas"), result.Text);
  EXPECT_EQ(viewEnc, result.Enc);
  return result;
}

// What a writer produces: the mark, then the text encoded.
std::string WriteBack(const TRead& read) {
  return EncodingPreamble(read.Enc) + EncodeText(read.Text, read.Enc);
}

TEST(Encoding, MarksAreRecognisedOnlyWhenTheFileIsLongerThanTheMark) {
  struct TCase {
    std::string Bytes;
    TEncoding Enc;
    std::string Text;
  };
  // A lone FF and EF BB stay Default because they are shorter than a mark, FE FF is not a mark,
  // and a Default byte such as E9 stays untouched.
  const TCase cases[] = {
      {"", TEncoding::Default(), ""},
      {"\xFF", TEncoding::Default(), "\xFF"},
      {"\xFF\xFE", TEncoding::Unicode(), ""},
      {std::string("\xFF\xFE"
                   "A\0",
                   4),
       TEncoding::Unicode(), "A"},
      {"\xEF\xBB", TEncoding::Default(), "\xEF\xBB"},
      {"\xEF\xBB\xBF", TEncoding::UTF8(true), ""},
      {"\xEF\xBB\xBFx", TEncoding::UTF8(true), "x"},
      {"\xFE\xFFx", TEncoding::Default(), "\xFE\xFFx"},
      {"caf\xE9", TEncoding::Default(), "caf\xE9"},
  };
  for (const TCase& c : cases) {
    const TRead read = Read(c.Bytes);
    EXPECT_EQ(read.Enc, c.Enc) << c.Bytes;
    EXPECT_EQ(read.Text, c.Text) << c.Bytes;
    EXPECT_EQ(WriteBack(read), c.Bytes);
  }
}

TEST(Encoding, Utf16TextIsHeldAsUtf8AndComesBackWithItsMark) {
  // "Ж", "€", U+1F600 (a surrogate pair) and ASCII.
  const std::string file(
      "\xFF\xFE\x16\x04\xAC\x20\x3D\xD8\x00\xDE"
      "a\0",
      12);
  const TRead read = Read(file);
  EXPECT_EQ(read.Enc, TEncoding::Unicode());
  EXPECT_EQ(read.Text,
            "\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80"
            "a");
  EXPECT_EQ(WriteBack(read), file);
}

TEST(Encoding, LoneSurrogatesComeBackExactly) {
  // A low surrogate alone, a high surrogate before a letter, a high one at the end.
  const std::string file(
      "\xFF\xFE\x00\xDC"
      "a\0"
      "\x3D\xD8"
      "b\0"
      "\x3D\xD8",
      12);
  const TRead read = Read(file);
  EXPECT_EQ(read.Text,
            "\xED\xB0\x80"
            "a"
            "\xED\xA0\xBD"
            "b"
            "\xED\xA0\xBD");
  EXPECT_EQ(WriteBack(read), file);
}

TEST(Encoding, RandomUtf16UnitsRoundTrip) {
  // A fixed seed makes every run test the same 200 files.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string file = "\xFF\xFE";
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      // Bias towards surrogates so that pairs and lone halves both occur.
      const unsigned unit = random() % 3 == 0 ? 0xD800 + random() % 0x800 : random() % 0x10000;
      file.push_back(static_cast<char>(unit & 0xFF));
      file.push_back(static_cast<char>(unit >> 8));
    }
    EXPECT_EQ(WriteBack(Read(file)), file);
  }
}

TEST(Encoding, AnOddUtf16ByteCountIsAnErrorNamingTheFile) {
  TEncoding enc;
  std::string text;
  try {
    // The mark plus three bytes leaves an odd UTF-16 byte count.
    ReadTextFile(std::string("\xFF\xFE"
                             "a\0"
                             "b",
                             5),
                 enc, text, "Form1.dfm");
    FAIL() << "no error";
  } catch (const EEncodingError& error) {
    EXPECT_NE(error.Message().find("Form1.dfm"), std::string::npos) << error.Message();
  }
}

TEST(Encoding, Utf8TextIsKeptAsItIsEvenWhenInvalid) {
  const std::string file =
      "\xEF\xBB\xBF"
      "caf\xC3\xA9 \xFF\xC3";
  const TRead read = Read(file);
  EXPECT_EQ(read.Text, "caf\xC3\xA9 \xFF\xC3");
  EXPECT_EQ(WriteBack(read), file);
  // Written without a mark when it was read without one.
  EXPECT_EQ(EncodingPreamble(TEncoding::UTF8(false)), "");
}

TEST(Encoding, TextThatIsNotUtf8CannotBeWrittenAsUtf16) {
  // The cases are a stray byte, a two-byte lead at the end, an overlong zero, a code above
  // U+10FFFF and a three-byte sequence missing its last byte.
  for (const std::string bad : {"\xFF", "\xC3", "\xC0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    EXPECT_THROW(EncodeText(bad, TEncoding::Unicode()), EEncodingError) << bad;
  }
  EXPECT_EQ(EncodeText("\xFF", TEncoding::Default()), "\xFF");
}

TEST(Encoding, TheEncoderJoinsCharactersCutBetweenPieces) {
  TTextEncoder encoder(TEncoding::Unicode());
  // E2 waits after "a", and E2 82 still waits after the second piece. The third piece completes
  // the euro sign and writes "b", leaving F0 9F, which the fourth piece completes as U+1F600.
  std::string out = encoder.Append("a\xE2");
  out += encoder.Append("\x82");
  out += encoder.Append(
      "\xAC"
      "b\xF0\x9F");
  out += encoder.Append("\x98\x80");
  encoder.Finish();
  EXPECT_EQ(out, std::string("a\0\xAC\x20"
                             "b\0\x3D\xD8\x00\xDE",
                             10));

  TTextEncoder cut(TEncoding::Unicode());
  cut.Append("x\xC3");
  EXPECT_THROW(cut.Finish(), EEncodingError);
  // A lead byte followed by an ASCII byte is Invalid rather than Truncated, so Append throws at
  // once.
  EXPECT_THROW(TTextEncoder(TEncoding::Unicode()).Append("\xC3x"), EEncodingError);
}

TEST(Encoding, Utf8DecodingIsStrictAboutSurrogatesUnlessAsked) {
  std::u16string units;
  // Without surrogates the ED lead at offset 2 is rejected, after "ab" has been decoded.
  EXPECT_EQ(Utf8ToUtf16("ab\xED\xA0\x80", units, false), 2u);
  units.clear();
  EXPECT_EQ(Utf8ToUtf16("ab\xED\xA0\x80", units, true), std::string_view::npos);
  EXPECT_EQ(units, std::u16string(u"ab\xD800"));
  EXPECT_EQ(Utf8Length(u"a\u00E9\u20AC\U0001F600"), 1u + 2 + 3 + 4);
  // A lone high surrogate counts as its three-byte form.
  EXPECT_EQ(Utf8Length(std::u16string(1, char16_t(0xD800))), 3u);
}

}  // namespace
}  // namespace migwizard
