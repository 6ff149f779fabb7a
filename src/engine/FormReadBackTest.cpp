#include "engine/FormReadBack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ReplaceJob.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::TTempDir;
using testkit::WriteFileBytes;

const char GoodForm[] = "object Form1: TForm1\r\n  Caption = 'OK'\r\nend\r\n";
const char BrokenForm[] = "object Form1: TForm1\r\n  Caption = 'OK\r\nend\r\n";

// Each row: the original and the converted form's text; what the check does.
TEST(FormReadBack, AConvertedFormMustLoadWhenItsOriginalDid) {
  struct TCase {
    const char* Name;
    const char* Original;
    const char* Converted;
    const char* Error;  // part of the error's message; null: no error
    std::vector<std::string> Spots;
  };
  const TCase cases[] = {
      {"both load", GoodForm, GoodForm, nullptr, {}},
      {"a rule broke the form", GoodForm, BrokenForm, "line 2, column 13: unterminated string", {}},
      {"damaged before its conversion",
       BrokenForm,
       BrokenForm,
       nullptr,
       {"Damaged: the original form does not load either: Invalid form text at line 2, column "
        "13: unterminated string (line 2)"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    WriteFileBytes(dir / "Main.dfm", c.Original);
    TLogWriter log;
    log.Open(dir / "Wiz_Log.txt");
    std::vector<TNotConvertedObject> spots;
    const TFormReadBack result = ReadBackForm(DefaultFileSystem(), c.Converted, dir / "Main.dfm");
    try {
      TakeReadBack(dir / "Main.dfm", result, log, spots);
      EXPECT_EQ(c.Error, nullptr);
    } catch (const EReplaceError& error) {
      ASSERT_NE(c.Error, nullptr) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.Error), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(dir / "Main.dfm"), std::string::npos);
    }
    std::vector<std::string> lines;
    for (const TNotConvertedObject& spot : spots) {
      lines.push_back(NotConvertedLogLine(spot));
      EXPECT_EQ(spot.File, dir / "Main.dfm");
    }
    EXPECT_EQ(lines, c.Spots);
  }
}

// A binary form is read back through the binary reader.
TEST(FormReadBack, ABinaryFormIsReadThroughTheBinaryReader) {
  const std::string binary =
      BuildFormFileBytes(GoodForm, TEncoding::Default(), true, TRCData{"TFORM1", 0});
  EXPECT_NO_THROW(ReadFormBack(binary, "Main.dfm"));
  EXPECT_THROW(ReadFormBack(binary.substr(0, binary.size() - 3), "Main.dfm"), EFormStreamError);
}

}  // namespace
}  // namespace migwizard
