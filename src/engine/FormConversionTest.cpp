#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ComponentReplacer.h"
#include "forms/FormParser.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

// Form rules that fail on the second object they rewrite.
class TFailingFormParser : public TFormParser {
 public:
  using TFormParser::TFormParser;
  static std::unique_ptr<TFormParser> Create(TParseStateClass stateClass) {
    return std::make_unique<TFailingFormParser>(stateClass);
  }
  void BuildObjectText(int level, std::string& text) override {
    if (++FBuilt == 2)
      throw std::runtime_error("the rules failed");
    TFormParser::BuildObjectText(level, text);
  }

 private:
  int FBuilt = 0;
};

// The objects converted before an error are written and counted; the error
// is the one the caller sees. A large form's converted text is written over
// its text, a small one's into a string of its own: both keep what was
// converted.
TEST(FormConversion, AnErrorKeepsWhatWasConvertedAndIsRethrown) {
  std::string labels;
  for (int i = 0; i < 40000; ++i)
    labels += "  object Label" + std::to_string(i) + ": TLabel\r\n  end\r\n";
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large form" : "small form");
    testkit::TTempDir dir;
    TComponentReplacer replacer(TFailingFormParser::Create, "DBTables", "");
    replacer.SetClassRules(testkit::FixtureClassRules());
    TReplaceRun run(DefaultFileSystem());
    replacer.AddTypePair("TQuery", "TVRXQuery");
    const std::string form = "object Form1: TForm1\r\n" + (large ? labels : std::string()) +
                             "  object Query1: TQuery\r\n"
                             "  end\r\n"
                             "  object Query2: TQuery\r\n"
                             "  end\r\n"
                             "end\r\n";

    try {
      testkit::ProcessFormText(replacer, run, form, dir / "Unit1.dfm", TEncoding::Default(), false,
                               TRCData());
      ADD_FAILURE() << "the rules' error was swallowed";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "the rules failed");
    }
    EXPECT_EQ(run.ChangeCount, 1);
    const std::string written = testkit::ReadFileBytes(dir / "Unit1.dfm");
    EXPECT_NE(written.find("Query1: TVRXQuery"), std::string::npos);
    EXPECT_EQ(written.size() > (std::size_t{1} << 20), large);
  }
}

}  // namespace
}  // namespace migwizard
