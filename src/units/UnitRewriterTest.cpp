#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "forms/VRXFormParser.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using namespace std::string_literals;
using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

constexpr const char* TransactionLine = ";\r\n    Transaction: TVRXTransaction";

// A BDE replacer with the pairs the tests use, its log open in a temporary
// folder, converting units written into that folder.
class TUnitHarness {
 public:
  TUnitHarness()
      : FReplacer(TVRXFormParser::Create, "DBTables", ", DBAccess, VRX, MemDS, VRXError") {
    for (const auto& [oldType, newType] :
         std::vector<std::pair<std::string, std::string>>{{"TDatabase", "TVRXConnection"},
                                                          {"TQuery", "TVRXQuery"},
                                                          {"TwwQuery", "TVRXQuery"},
                                                          {"TTable", "TVRXTable"},
                                                          {"TIBTransaction", "TVRXTransaction"},
                                                          {"EDBEngineError", "EVRXError"}}) {
      FReplacer.AddTypePair(oldType, newType);
    }
    FReplacer.SetTransactionField("TDatabase", "TVRXConnection", "TVRXTransaction");
    FRun.Log.Open(FDir / "Wiz_Log.txt");
  }

  // Converts `text` as the unit Main.pas into out.pas.
  void Convert(const std::string& text, const TEncoding& enc = TEncoding::Default()) {
    testkit::ProcessUnitText(FReplacer, FRun, text, SourcePath(), enc, OutputPath());
  }
  std::string SourcePath() const { return FDir / "Main.pas"; }
  std::string OutputPath() const { return FDir / "out.pas"; }
  bool OutputExists() const { return std::filesystem::exists(OutputPath()); }
  std::string Output() const { return ReadFileBytes(OutputPath()); }
  std::string LogText() {
    FRun.Log.Close();
    return ReadFileBytes(FDir / "Wiz_Log.txt");
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> units;
    for (int i = 0; i < FRun.Units.Count(); ++i)
      units.push_back(FRun.Units[i]);
    return units;
  }

  TTempDir FDir;
  TComponentReplacer FReplacer;
  TReplaceRun FRun{DefaultFileSystem()};
};

struct TRewriteCase {
  const char* Name;
  std::string Input;
  std::string Expected;  // empty: no output is kept
  int Changes;
};

TEST(UnitRewriterTest, RewritesTypesUsesClausesAndComments) {
  const std::string added = ", DBAccess, VRX, MemDS, VRXError";
  const std::string field = "    Transaction: TVRXTransaction";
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
      {"comments in any case, the type's name last or part of a longer one",
       "{ ttable, no type here }\n// last: tQUERY\n{ TQueryHelper, MyTQuery }",
       "{ TVRXTable, no type here }\n// last: TVRXQuery\n{ TQueryHelper, MyTQuery }", 2},
      {"a TDatabase field gets the Transaction line",
       "T = class\r\n  Database1: TDatabase;\r\nend;",
       "T = class\r\n  Database1: TVRXConnection" + std::string(TransactionLine) + ";\r\nend;", 1},
      {"blanks and comments around a field's type",
       "T = class\r\n  Database1 : { main } TDatabase { field } ;\r\nend;",
       "T = class\r\n  Database1 : { main } TVRXConnection" + std::string(TransactionLine) +
           " { field } ;\r\nend;",
       1},
      {"only the first declaration, not a parameter list, nor code or comments",
       "procedure Use(D: TDatabase; N: Integer);\ntype\n  TForm1 = class(TForm)\n"
       "    Database1: TDatabase;\n    Database2: TDatabase;\n  end;\n"
       "begin D := TDatabase.Create(nil); if D is TDatabase then; end; { D: TDatabase; }",
       "procedure Use(D: TVRXConnection; N: Integer);\ntype\n  TForm1 = class(TForm)\n"
       "    Database1: TVRXConnection;\n    Transaction: TVRXTransaction"
       ";\n    Database2: TVRXConnection;\n  end;\n"
       "begin D := TVRXConnection.Create(nil); if D is TVRXConnection then; end; { D: "
       "TVRXConnection; }",
       6},
      // Real units: the Transaction field goes only into a class's member
      // list, added units are never named twice, a stray quote or
      // apostrophe does not hide the code after it.
      {"results, parameters, properties, locals and unit variables get no field",
       "type\n  TDb = class\n  private\n    FDb: TDatabase;\n  public\n"
       "    class function Connect: TDatabase;\n    function Get(D: TDatabase): Boolean;\n"
       "    property Db: TDatabase read FDb;\n  end;\n"
       "var Db: TDatabase;\nprocedure P;\nvar L: TDatabase;\nbegin end;",
       "type\n  TDb = class\n  private\n    FDb: TVRXConnection;\n" + field +
           ";\n  public\n"
           "    class function Connect: TVRXConnection;\n"
           "    function Get(D: TVRXConnection): Boolean;\n"
           "    property Db: TVRXConnection read FDb;\n  end;\n"
           "var Db: TVRXConnection;\nprocedure P;\nvar L: TVRXConnection;\nbegin end;",
       6},
      {"a function first, a record field, forward and reference declarations",
       "type\n  TFwd = class;\n  TRef = class of TFwd;\n  TBase = class(TObject);\n"
       "  TDb = class(TBase)\n    class function Connect: TDatabase;\n"
       "    R: record D: TDatabase; end;\n  end;\n  TFwd = class\n    Db: TDatabase;\n  end;",
       "type\n  TFwd = class;\n  TRef = class of TFwd;\n  TBase = class(TObject);\n"
       "  TDb = class(TBase)\n    class function Connect: TVRXConnection;\n"
       "    R: record D: TVRXConnection; end;\n  end;\n  TFwd = class\n    Db: TVRXConnection;\n" +
           field + ";\n  end;",
       3},
      {"a unit without such a field gets no line", "var Database1: TDatabase;",
       "var Database1: TVRXConnection;", 1},
      {"a unit that declares the field already",
       "T = class\n  Db: TDatabase;\n  Transaction: TVRXTransaction;\nend;",
       "T = class\n  Db: TVRXConnection;\n  Transaction: TVRXTransaction;\nend;", 1},
      {"units named already are not added again",
       "uses Forms, DBTables, dbaccess,\n  VRX in 'VRX.pas';",
       "uses Forms, DBTables, MemDS, VRXError, dbaccess,\n  VRX in 'VRX.pas';", 1},
      {"a clause naming them all", "uses DBTables, DBAccess, VRX, MemDS, VRXError;", "", 0},
      {"an unterminated string ends at its line end", "S := 'abc;\nvar Q: TQuery;",
       "S := 'abc;\nvar Q: TVRXQuery;", 1},
      {"an apostrophe in a comment", "{ Don't open a TTable }\n// can't TQuery",
       "{ Don't open a TVRXTable }\n// can't TVRXQuery", 2},
  };
  for (const TRewriteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUnitHarness fixture;
    fixture.Convert(c.Input);
    EXPECT_EQ(fixture.OutputExists(), !c.Expected.empty());
    if (!c.Expected.empty()) {
      EXPECT_EQ(fixture.Output(), c.Expected);
      // A second run over converted code changes nothing.
      TUnitHarness again;
      again.Convert(fixture.Output());
      EXPECT_FALSE(again.OutputExists()) << again.Output();
    }
    EXPECT_EQ(fixture.FRun.ChangeCount, c.Expected.empty() ? 0 : 1);
    const std::string line =
        c.Changes > 0 ? std::to_string(c.Changes) + " change(s)" : "No changes";
    EXPECT_NE(fixture.LogText().find("\n" + line + "\r\n"), std::string::npos);
  }
}

struct TTransactionCase {
  const char* Name;
  std::string Input;
  std::string Expected;
  std::string Added;  // the added field's name; empty: none added
};

// The added field's name clashes with no member of its class: a
// transaction field of that name is reused, any other member makes it take
// the next free name.
TEST(UnitRewriterTest, TheTransactionFieldTakesANameFreeInItsClass) {
  const TTransactionCase cases[] = {
      {"an InterBase transaction of that name is the field",
       "T = class\n  Database1: TDatabase;\n  Transaction: TIBTransaction;\nend;",
       "T = class\n  Database1: TVRXConnection;\n  Transaction: TVRXTransaction;\nend;", ""},
      {"a method of that name",
       "T = class\n  Database1: TDatabase;\n  function Transaction: Integer;\nend;",
       "T = class\n  Database1: TVRXConnection;\n    Transaction1: TVRXTransaction;\n"
       "  function Transaction: Integer;\nend;",
       "Transaction1"},
      {"members of any section and case, before and after",
       "T = class(TForm)\n  procedure Transaction2;\n  Database1: TDatabase;\nprivate\n"
       "  A, TRANSACTION: TQuery;\npublic\n  property transaction1: Integer read F;\nend;",
       "T = class(TForm)\n  procedure Transaction2;\n  Database1: TVRXConnection;\n"
       "    Transaction3: TVRXTransaction;\nprivate\n  A, TRANSACTION: TVRXQuery;\npublic\n"
       "  property transaction1: Integer read F;\nend;",
       "Transaction3"},
      {"members of a nested record or of another class are not the class's",
       "T1 = class\n  function Transaction: Integer;\nend;\nT2 = class\n  Database1: TDatabase;\n"
       "  R: record Transaction: Integer; end;\nend;",
       "T1 = class\n  function Transaction: Integer;\nend;\nT2 = class\n"
       "  Database1: TVRXConnection;\n    Transaction: TVRXTransaction;\n"
       "  R: record Transaction: Integer; end;\nend;",
       "Transaction"},
  };
  for (const TTransactionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUnitHarness unit;
    unit.Convert(c.Input);
    EXPECT_EQ(unit.Output(), c.Expected);
    const std::vector<TUnitAdditions>& additions = unit.FRun.UnitAdditions;
    EXPECT_EQ(additions.empty() ? std::string() : additions[0].TransactionName, c.Added);
  }
}

TEST(UnitRewriterTest, EveryUnitGetsItsOwnTransactionLine) {
  TUnitHarness unit;
  const std::string text = "T = class\r\n  Database1: TDatabase;\r\nend;";
  const std::string expected =
      "T = class\r\n  Database1: TVRXConnection" + std::string(TransactionLine) + ";\r\nend;";
  unit.Convert(text);
  EXPECT_EQ(unit.Output(), expected);
  unit.Convert(text);
  EXPECT_EQ(unit.Output(), expected);
  EXPECT_EQ(unit.FRun.ChangeCount, 2);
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

struct TEncodedCase {
  const char* Name;
  TEncoding Encoding;
  std::string Input;
  std::string Expected;  // empty: no output is kept
};

// Punctuation, quotes, dashes, spaces and symbols above ASCII end a type
// name, in comments and in code; a letter goes on the word.
TEST(UnitRewriterTest, NonAsciiPunctuationEndsATypeName) {
  const TEncoding utf8 = TEncoding::UTF8(false);
  const TEncodedCase cases[] = {
      {"UTF-8 quotes, guillemets, no-break space and dash", utf8,
       "// the TQuery\xE2\x80\x99s SQL, \xC2\xABTTable\xC2\xBB\n"
       "var Q:\xC2\xA0TQuery;\n{ TTable\xE2\x80\x94TQuery\xE2\x82\xAC }",
       "// the TVRXQuery\xE2\x80\x99s SQL, \xC2\xABTVRXTable\xC2\xBB\n"
       "var Q:\xC2\xA0TVRXQuery;\n{ TVRXTable\xE2\x80\x94TVRXQuery\xE2\x82\xAC }"},
      {"Windows-1252 quote, guillemets and no-break space", TEncoding::Default(),
       "{ the TQuery\x92s SQL, \xABTTable\xBB }\nvar Q:\xA0TQuery;",
       "{ the TVRXQuery\x92s SQL, \xABTVRXTable\xBB }\nvar Q:\xA0TVRXQuery;"},
      {"a UTF-8 letter goes on the name", utf8, "{ TQuery\xC3\xA9 TTable\xD0\x96 }", ""},
      {"a Windows-1252 letter goes on the name", TEncoding::Default(), "{ TQuery\xE9 TTable\x8A }",
       ""},
  };
  for (const TEncodedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUnitHarness unit;
    unit.Convert(c.Input, c.Encoding);
    EXPECT_EQ(unit.OutputExists(), !c.Expected.empty());
    if (!c.Expected.empty()) {
      EXPECT_EQ(unit.Output(), c.Expected);
    }
  }
}

TEST(UnitRewriterTest, AStringCutOffAtItsLineEndIsNamedWithItsLine) {
  TUnitHarness unit;
  unit.Convert("unit A;\n  S := 'open;\n  Q: TQuery;\n  T := 'closed';\n");
  ASSERT_EQ(unit.FRun.NotConverted.size(), 1u);
  const TNotConvertedObject& spot = unit.FRun.NotConverted[0];
  EXPECT_EQ(spot.File, unit.SourcePath());
  EXPECT_EQ(spot.Line, 2);
  EXPECT_EQ(NotConvertedLogLine(spot), "Damaged: a string without its closing quote (line 2)");
}

// The units added to a uses clause and the added field are recorded with
// their lines in the converted unit (after the lines added before them),
// with the forms the unit names.
TEST(UnitRewriterTest, AdditionsAreRecordedWithTheirLines) {
  TUnitHarness unit;
  WriteFileBytes(unit.FDir / "Main.dfm", "object Form1: TForm1\r\nend\r\n");
  unit.Convert(
      "unit Main;\ninterface\ntype\n  T = class\n    Db: TDatabase;\n  end;\nimplementation\n"
      "{$R *.dfm}\nuses\n  DBTables;\nend.\n");
  ASSERT_EQ(unit.FRun.UnitAdditions.size(), 1u);
  const TUnitAdditions& added = unit.FRun.UnitAdditions[0];
  EXPECT_EQ(added.File, unit.SourcePath());
  ASSERT_EQ(added.Uses.size(), 1u);
  EXPECT_EQ(added.Uses[0].Line, 5);
  EXPECT_EQ(added.Uses[0].Units,
            (std::vector<std::string>{"DBAccess", "VRX", "MemDS", "VRXError"}));
  EXPECT_EQ(added.TransactionLine, 9);
  EXPECT_EQ(added.Forms, (std::vector<std::string>{unit.FDir / "Main.dfm"}));
  EXPECT_NE(unit.Output().find("interface\n\nuses\n  DBAccess, VRX, MemDS, VRXError;\ntype"),
            std::string::npos);
  EXPECT_NE(unit.Output().find("uses\n  DBTables;\nend."), std::string::npos);
}

// A unit whose interface uses a converted type gets the added units in the
// interface's uses clause, also when only the implementation's names the
// anchor; a unit is never named in both clauses.
TEST(UnitRewriterTest, TheInterfaceGetsTheUnitsItsTypesNeed) {
  const std::pair<std::string, std::string> cases[] = {
      // The anchor stays in the implementation.
      {"unit A;\ninterface\nuses Forms;\ntype T = class\n  Q: TQuery;\nend;\n"
       "implementation\nuses DBTables;\nend.",
       "unit A;\ninterface\nuses Forms, DBAccess, VRX, MemDS, VRXError;\ntype T = class\n"
       "  Q: TVRXQuery;\nend;\nimplementation\nuses DBTables;\nend."},
      {"unit A;\r\ninterface\r\nvar E: EDBEngineError;\r\nimplementation\r\nuses DBTables;",
       "unit A;\r\ninterface\r\n\r\nuses\r\n  DBAccess, VRX, MemDS, VRXError;\r\n"
       "var E: EVRXError;\r\nimplementation\r\nuses DBTables;"},
      // Units the interface gets leave the implementation's clause.
      {"unit A;\ninterface\nuses Forms;\nvar Q: TQuery;\nimplementation\n"
       "uses DBAccess, DBTables, VRX in 'VRX.pas',\n  Grids;\nend.",
       "unit A;\ninterface\nuses Forms, DBAccess, VRX, MemDS, VRXError;\nvar Q: TVRXQuery;\n"
       "implementation\nuses DBTables,\n  Grids;\nend."},
      {"unit A;\ninterface\nuses DBTables;\nimplementation\nuses MemDS, VRX;\nend.",
       "unit A;\ninterface\nuses DBTables, DBAccess, VRX, MemDS, VRXError;\nimplementation\n"
       "\nend."},
      // Types used only below the interface (or named in its comments)
      // leave the units in the implementation, but for those it names.
      {"unit A;\ninterface\nuses DBAccess;\n{ TQuery }\nimplementation\nuses DBTables;\n"
       "var Q: TQuery;\nend.",
       "unit A;\ninterface\nuses DBAccess;\n{ TVRXQuery }\nimplementation\n"
       "uses DBTables, VRX, MemDS, VRXError;\nvar Q: TVRXQuery;\nend."},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    TUnitHarness unit;
    unit.Convert(input);
    EXPECT_EQ(unit.Output(), expected);
    TUnitHarness again;
    again.Convert(unit.Output());
    EXPECT_FALSE(again.OutputExists()) << again.Output();
  }
}

TEST(UnitRewriterTest, TheAddedLineFollowsTheUnitsLineBreaks) {
  for (const std::string lineBreak : {"\n", "\r", "\r\n"}) {
    TUnitHarness unit;
    unit.Convert("T = class" + lineBreak + "  Db: TDatabase;" + lineBreak + "end;");
    EXPECT_EQ(unit.Output(), "T = class" + lineBreak + "  Db: TVRXConnection;" + lineBreak +
                                 "    Transaction: TVRXTransaction;" + lineBreak + "end;");
  }
}

// A unit whose uses clauses do not name the anchor takes the added units
// after the first fallback unit, once.
TEST(UnitRewriterTest, FallbackAnchorsTakeTheUnitsOnce) {
  const std::string added = ", DBAccess, VRX, MemDS, VRXError";
  const std::pair<std::string, std::string> cases[] = {
      {"uses Forms, IBDatabase, IBQuery;\nimplementation\nuses IBTable;",
       "uses Forms, IBDatabase" + added + ", IBQuery;\nimplementation\nuses IBTable;"},
      {"uses Forms, IBX.IBQuery;", "uses Forms, IBX.IBQuery" + added + ";"},
      {"uses IBQuery, DBTables;", "uses IBQuery, DBTables" + added + ";"},
      {"uses IBQuery;\nimplementation\nuses DBTables;",
       "uses IBQuery;\nimplementation\nuses DBTables" + added + ";"},
      // A fallback in the implementation of a unit whose interface uses a
      // converted type.
      {"unit A;\ninterface\nuses Forms;\nvar Q: TQuery;\nimplementation\nuses IBTable;",
       "unit A;\ninterface\nuses Forms" + added +
           ";\nvar Q: TVRXQuery;\nimplementation\nuses IBTable;"},
      // Code with a letter above ASCII ("M\xFCller" in Windows-1252).
      {"uses Forms, IBQuery;\nvar M\xFCller: Integer;",
       "uses Forms, IBQuery" + added + ";\nvar M\xFCller: Integer;"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    TUnitHarness unit;
    unit.FReplacer.SetFallbackAnchors({"IBDatabase", "IBQuery", "IBTable"});
    unit.Convert(input);
    EXPECT_EQ(unit.Output(), expected);
  }
}

TEST(UnitRewriterTest, ANonAsciiFormNameIsMatchedAsCharacters) {
  // "Caf\xC3\xA9" is Café in UTF-8, as Unicode units are held.
  for (const TEncoding& enc : {TEncoding::UTF8(true), TEncoding::Unicode()}) {
    TUnitHarness unit;
    WriteFileBytes(PathOf(unit.FDir / "Caf\xC3\xA9.dfm"), "object");
    unit.Convert("unit Main;\n{$R Caf\xC3\xA9.dfm}\nend.", enc);
    EXPECT_EQ(unit.Queued(), std::vector<std::string>{unit.FDir / "Caf\xC3\xA9.dfm"});
  }
  // In an 8-bit unit a byte is a character: E9 is the e with acute. A POSIX
  // file name is the same byte; Windows reads it in the ANSI code page
  // (1252 on the machines the tests run on) and names the file in Unicode.
#ifdef _WIN32
  const std::string onDisk = "Caf\xC3\xA9.dfm";
#else
  const std::string onDisk = "Caf\xE9.dfm";
#endif
  TUnitHarness unit;
  WriteFileBytes(PathOf(unit.FDir / onDisk), "object");
  unit.Convert("{$R Caf\xE9.dfm}");
  EXPECT_EQ(unit.Queued(), std::vector<std::string>{unit.FDir / onDisk});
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

}  // namespace
}  // namespace migwizard
