#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "forms/VRXFormParser.h"
#include "rtl/Exceptions.h"
#include "rtl/FaultyFileSystem.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using namespace std::string_literals;
using testing::ReadFileBytes;
using testing::TTempDir;
using testing::WriteFileBytes;

constexpr const char* TransactionLine = ";\r\n    Transaction: TVRXTransaction";

// A BDE replacer with the pairs the tests use, its log open in a temporary
// folder, converting units written into that folder.
class TUnitHarness {
 public:
  TUnitHarness()
      : FReplacer(TVRXFormParser::Create, "DBTables", ", DBAccess, VRX, MemDS, VRXError",
                  FOptions) {
    for (const auto& [oldType, newType] :
         std::vector<std::pair<std::string, std::string>>{{"TDatabase", "TVRXConnection"},
                                                          {"TQuery", "TVRXQuery"},
                                                          {"TwwQuery", "TVRXQuery"},
                                                          {"TTable", "TVRXTable"},
                                                          {"EDBEngineError", "EVRXError"}}) {
      FReplacer.AddTypePair(oldType, newType);
    }
    FReplacer.Log().Open(FDir / "Wiz_Log.txt");
  }

  // Converts `text` as the unit Main.pas into out.pas.
  void Convert(const std::string& text, const TEncoding& enc = TEncoding::Default()) {
    FReplacer.ProcessUnitText(text, SourcePath(), enc, OutputPath());
  }
  std::string SourcePath() const { return FDir / "Main.pas"; }
  std::string OutputPath() const { return FDir / "out.pas"; }
  bool OutputExists() const { return std::filesystem::exists(OutputPath()); }
  std::string Output() const { return ReadFileBytes(OutputPath()); }
  std::string LogText() {
    FReplacer.Log().Close();
    return ReadFileBytes(FDir / "Wiz_Log.txt");
  }
  // The unit's log line closes the log (double spaced).
  void ExpectLogEndsWith(const std::string& line) {
    const std::string log = LogText();
    EXPECT_TRUE(log.ends_with("\n" + line + "\r\n\r\n")) << log;
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> units;
    for (int i = 0; i < FReplacer.Units().Count(); ++i)
      units.push_back(FReplacer.Units()[i]);
    return units;
  }

  TTempDir FDir;
  TReplaceOptions FOptions{"BDE/IBX"};
  TVRXComponentReplacer FReplacer;
};

struct TRewriteCase {
  const char* Name;
  std::string Input;
  std::string Expected;  // empty: no output is kept
  int Changes;
};

TEST(UnitRewriterTest, RewritesTypesUsesClausesAndComments) {
  const std::string added = ", DBAccess, VRX, MemDS, VRXError";
  const TRewriteCase cases[] = {
      {"untouched unit", "unit A;\nuses Forms, DBGrids;\nvar S: string = 'TQuery';\nend.", "", 0},
      {"three in code and one in a comment",
       "var Q: TQuery;\nbegin\n  Q := TQuery.Create(nil);\n  tquery(Q).Open; { a TQuery }\nend.",
       "var Q: TVRXQuery;\nbegin\n  Q := TVRXQuery.Create(nil);\n  TVRXQuery(Q).Open; { a "
       "TVRXQuery }\nend.",
       4},
      {"anchor in any case, only inside uses",
       "uses Forms, dbtables;\nuses DBTABLES in 'x.pas' { in }, Db;\nx := DBTables.Session;",
       "uses Forms, dbtables" + added + ";\nuses DBTABLES" + added +
           " in 'x.pas' { in }, Db;\nx := DBTables.Session;",
       2},
      {"two uses clauses",
       "interface\nuses DBTables;\nimplementation\nuses Forms, DBTables, TTable;\n",
       "interface\nuses DBTables" + added + ";\nimplementation\nuses Forms, DBTables" + added +
           ", TVRXTable;\n",
       3},
      {"comment kinds and strings",
       "// a TQuery {TTable}\n(* an EDBEngineError *)\n{ see (* TTable *) }\nS := 'TQuery';",
       "// a TVRXQuery {TVRXTable}\n(* an EVRXError *)\n{ see (* TVRXTable *) }\nS := 'TQuery';",
       4},
      {"declared TDatabase gets the Transaction line", "  Database1: TDatabase;\n",
       "  Database1: TVRXConnection" + std::string(TransactionLine) + ";\n", 1},
      {"blanks and comments around a declared type", "  Database1 : { main } TDatabase { field } ;",
       "  Database1 : { main } TVRXConnection" + std::string(TransactionLine) + " { field } ;", 1},
      {"only the first declaration, not a parameter list, nor code or comments",
       "procedure Use(D: TDatabase; N: Integer);\ntype\n  TForm1 = class(TForm)\n"
       "    Database1: TDatabase;\n    Database2: TDatabase;\n  end;\n"
       "begin D := TDatabase.Create(nil); if D is TDatabase then; end; { D: TDatabase; }",
       "procedure Use(D: TVRXConnection; N: Integer);\ntype\n  TForm1 = class(TForm)\n"
       "    Database1: TVRXConnection" +
           std::string(TransactionLine) +
           ";\n    Database2: TVRXConnection;\n  end;\n"
           "begin D := TVRXConnection.Create(nil); if D is TVRXConnection then; end; { D: "
           "TVRXConnection; }",
       6},
  };
  for (const TRewriteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUnitHarness fixture;
    fixture.Convert(c.Input);
    EXPECT_EQ(fixture.OutputExists(), !c.Expected.empty());
    if (!c.Expected.empty()) {
      EXPECT_EQ(fixture.Output(), c.Expected);
    }
    EXPECT_EQ(fixture.FReplacer.ChangeCount(), c.Expected.empty() ? 0 : 1);
    fixture.ExpectLogEndsWith(c.Changes > 0 ? std::to_string(c.Changes) + " change(s)"
                                            : "No changes");
  }
}

TEST(UnitRewriterTest, EveryUnitGetsItsOwnTransactionLine) {
  TUnitHarness unit;
  const std::string text = "  Database1: TDatabase;";
  const std::string expected = "  Database1: TVRXConnection" + std::string(TransactionLine) + ";";
  unit.Convert(text);
  EXPECT_EQ(unit.Output(), expected);
  unit.Convert(text);
  EXPECT_EQ(unit.Output(), expected);
  EXPECT_EQ(unit.FReplacer.ChangeCount(), 2);
}

TEST(UnitRewriterTest, OutputKeepsTheEncodingOfTheUnit) {
  TUnitHarness unit;
  // Internal text of Unicode units is UTF-8; "\xC3\xA9" is an e with acute.
  const std::string unicodeText = "// caf\xC3\xA9 TQuery\r\nvar Q: TQuery;";
  const std::string unicodeOut = "// caf\xC3\xA9 TVRXQuery\r\nvar Q: TVRXQuery;";
  unit.Convert(unicodeText, TEncoding::Unicode());
  EXPECT_EQ(unit.Output(), "\xFF\xFE" + EncodeText(unicodeOut, TEncoding::Unicode()));
  unit.Convert(unicodeText, TEncoding::UTF8(true));
  EXPECT_EQ(unit.Output(), "\xEF\xBB\xBF" + unicodeOut);
  unit.Convert(unicodeText, TEncoding::UTF8(false));
  EXPECT_EQ(unit.Output(), unicodeOut);
  // A unit far larger than one write, with characters on every line.
  std::string bigText;
  std::string bigOut;
  for (int i = 0; i < 3000; ++i) {
    bigText += unicodeText;
    bigOut += unicodeOut;
  }
  unit.Convert(bigText, TEncoding::Unicode());
  EXPECT_EQ(unit.Output(), "\xFF\xFE" + EncodeText(bigOut, TEncoding::Unicode()));

  // 8-bit text comes back byte for byte apart from the replaced tokens.
  const std::string raw = "{ na\xEFve \x80\x81\xFF }\r\nvar Q: TQuery; S := '\xE9\x00\x9F';\n\r"s;
  std::string expected = raw;
  expected.replace(expected.find("TQuery"), 6, "TVRXQuery");
  unit.Convert(raw);
  EXPECT_EQ(unit.Output(), expected);
}

struct TDirectiveCase {
  const char* Name;
  std::vector<std::string> Files;  // below the unit's folder
  std::string Directives;
  std::vector<std::string> Queued;  // below the unit's folder
};

TEST(UnitRewriterTest, ResourceDirectivesQueueTheFormFile) {
  const TDirectiveCase cases[] = {
      {"unit's own form, found without regard to case", {"Main.dfm"}, "{$R *.DFM}", {"Main.dfm"}},
      {"nfm form", {"Main.nfm"}, "{$R *.nfm}", {"Main.nfm"}},
      {"named form", {"Main.dfm"}, "{$RESOURCE Main.dfm}", {"Main.dfm"}},
      {"named form found without regard to case", {"main.DFM"}, "{$r Main.dfm}", {"main.DFM"}},
      {"a form named twice is queued twice",
       {"Main.dfm"},
       "{$R *.dfm}{$R Main.DFM}",
       {"Main.dfm", "Main.dfm"}},
      {"a digit before the dot", {"Main1.dfm"}, "{$R Main1.dfm}", {}},
      {"a letter after the extension", {"Main.dfm"}, "{$R Main.dfmx}", {}},
      {"a folder in the name is not followed",
       {"Main.dfm", "Forms/Other.dfm"},
       "{$R Forms\\Main.dfm}{$R Forms\\Other.dfm}",
       {"Main.dfm"}},
      {"no blank before the star", {"Main.dfm"}, "{$R x*.dfm}", {}},
      {"missing form", {}, "{$R *.dfm}", {}},
      {"not a form", {"Main.res"}, "{$R *.res}", {}},
  };
  for (const TDirectiveCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUnitHarness fixture;
    for (const std::string& file : c.Files)
      WriteFileBytes(fixture.FDir / file, "object");
    fixture.Convert("unit Main;\n" + c.Directives + "\nend.");
    std::vector<std::string> queued;
    for (const std::string& file : c.Queued)
      queued.push_back(fixture.FDir / file);
    EXPECT_EQ(fixture.Queued(), queued);
    // A directive is never changed, even when it names a type.
    EXPECT_FALSE(fixture.OutputExists());
  }
}

TEST(UnitRewriterTest, DirectiveWithATypeNameStaysAsItIs) {
  TUnitHarness unit;
  unit.Convert("{$R TQuery.dfm} var Q: TQuery;");
  EXPECT_EQ(unit.Output(), "{$R TQuery.dfm} var Q: TVRXQuery;");
}

// Write failures: the error reaches the caller, the output is closed and kept
// (and counted) only when it had changes.
class UnitRewriterFaultTest : public ::testing::Test {
 protected:
  TFaultyFileSystem FFileSystem{DefaultFileSystem()};
};

TEST_F(UnitRewriterFaultTest, AFailedWriteKeepsOnlyAChangedOutput) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "unchanged");
    TTempDir dir;
    TReplaceOptions options("BDE/IBX");
    TVRXComponentReplacer replacer(TVRXFormParser::Create, "DBTables", ", VRX", options,
                                   FFileSystem);
    replacer.AddTypePair("TQuery", "TVRXQuery");
    replacer.Log().Open(dir / "Wiz_Log.txt");
    FFileSystem.FailCall(TFileOperation::foWriteStream, 1);
    const std::string output = dir / "out.pas";
    EXPECT_THROW(replacer.ProcessUnitText(changed ? "Q: TQuery;" : "Q: Integer;", dir / "A.pas",
                                          TEncoding::Default(), output),
                 EInOutError);
    EXPECT_EQ(std::filesystem::exists(output), changed);
    EXPECT_EQ(replacer.ChangeCount(), changed ? 1 : 0);
    replacer.Log().Close();
    EXPECT_EQ(ReadFileBytes(dir / "Wiz_Log.txt").find("change"), std::string::npos);
  }
}

TEST_F(UnitRewriterFaultTest, AnOutputThatCannotBeCreatedStopsBeforeScanning) {
  TTempDir dir;
  TReplaceOptions options("BDE/IBX");
  TVRXComponentReplacer replacer(TVRXFormParser::Create, "DBTables", ", VRX", options, FFileSystem);
  WriteFileBytes(dir / "A.dfm", "object");
  FFileSystem.FailCall(TFileOperation::foOpenForWriting, 1);
  EXPECT_THROW(
      replacer.ProcessUnitText("{$R *.dfm}", dir / "A.pas", TEncoding::Default(), dir / "out.pas"),
      EInOutError);
  EXPECT_EQ(replacer.Units().Count(), 0);
}

}  // namespace
}  // namespace migwizard
