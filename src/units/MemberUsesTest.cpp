#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "forms/FormClassRules.h"
#include "rtl/FileSystem.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"
#include "units/UnitRewriter.h"

namespace migwizard {
namespace {

using testkit::TTempDir;

// A BDE replacer with the InterBase classes the cases use, converting one
// unit at a time with or without renaming member uses.
class TMemberHarness {
 public:
  // `classes`, when given, replaces the fixture's class rules.
  explicit TMemberHarness(bool rename, std::shared_ptr<const TFormClassRules> classes = nullptr)
      : FChoices{rename, nullptr} {
    FReplacer = testkit::MakeBdeReplacer(DefaultFileSystem());
    if (classes != nullptr)
      FReplacer->SetClassRules(std::move(classes));
    for (const auto& [oldType, newType] :
         {std::pair{"TIBDataSet", "TVRXQuery"}, std::pair{"TIBTransaction", "TVRXTransaction"},
          std::pair{"TIBDatabase", "TVRXConnection"}})
      FReplacer->AddTypePair(oldType, newType);
  }

  // Converts `text` as Main.pas; returns the converted text (the input when
  // nothing changed).
  std::string Convert(const std::string& text) {
    FOutcome = {};
    ConvertUnitText(*FReplacer, text, FDir / "Main.pas", TEncoding::Default(), FOutcome, FChoices);
    return FOutcome.Changed ? FOutcome.Output : text;
  }

  // The follow-ups of member uses, as "line: reason".
  std::vector<std::string> Notes() const {
    std::vector<std::string> notes;
    for (const TFollowUp& item : FOutcome.FollowUps) {
      if (item.Category == "Property used in code")
        notes.push_back(std::to_string(item.Line) + ": " + item.Reason);
    }
    return notes;
  }

  TTempDir FDir;
  TConversionChoices FChoices;
  std::unique_ptr<TComponentReplacer> FReplacer;
  TFileOutcome FOutcome;
};

struct TMemberCase {
  const char* Name;
  std::string Input;
  std::string Renamed;             // the output with the option
  std::string Kept;                // the output without it: types only
  std::vector<std::string> Notes;  // with the option, "line: reason"
};

const std::string RenameHint = "; rename it here too (--rename-properties-in-code does)";

TEST(MemberUsesTest, MembersOfConvertedObjectsAreRenamedAsInTheForms) {
  const TMemberCase cases[] = {
      {"a variable, any letter case",
       "var Q: TQuery;\nbegin\n  Q.database := nil;\nend.",
       "var Q: TVRXQuery;\nbegin\n  Q.Connection := nil;\nend.",
       "var Q: TVRXQuery;\nbegin\n  Q.database := nil;\nend.",
       {}},
      {"a parameter's list property, a field of the form",
       "type TF = class(TForm)\n  Trans: TIBTransaction;\n  procedure P(D: TIBDataSet);\nend;\n"
       "procedure TF.P(D: TIBDataSet);\nbegin\n  D.SelectSQL.Text := '';\n"
       "  Trans.DefaultDatabase := nil;\nend;",
       "type TF = class(TForm)\n  Trans: TVRXTransaction;\n  procedure P(D: TVRXQuery);\nend;\n"
       "procedure TF.P(D: TVRXQuery);\nbegin\n  D.SQL.Text := '';\n"
       "  Trans.DefaultConnection := nil;\nend;",
       "type TF = class(TForm)\n  Trans: TVRXTransaction;\n  procedure P(D: TVRXQuery);\nend;\n"
       "procedure TF.P(D: TVRXQuery);\nbegin\n  D.SelectSQL.Text := '';\n"
       "  Trans.DefaultDatabase := nil;\nend;",
       {}},
      {"a type cast and a qualified form object",
       "var Form1: TForm1;\n  Query1: TQuery;\nbegin\n  TIBDatabase(Sender).DatabaseName := "
       "'a.fdb';\n"
       "  Form1.Query1.Database := nil;\nend.",
       "var Form1: TForm1;\n  Query1: TVRXQuery;\nbegin\n  TVRXConnection(Sender).Database := "
       "'a.fdb';\n"
       "  Form1.Query1.Connection := nil;\nend.",
       "var Form1: TForm1;\n  Query1: TVRXQuery;\nbegin\n  TVRXConnection(Sender).DatabaseName := "
       "'a.fdb';\n"
       "  Form1.Query1.Database := nil;\nend.",
       {}},
      {"a with statement of one target, and after it",
       "var Q: TQuery;\nbegin\n  with Q do begin\n    Database := nil;\n    Open;\n  end;\n"
       "  Database := nil;\nend.",
       "var Q: TVRXQuery;\nbegin\n  with Q do begin\n    Connection := nil;\n    Open;\n  end;\n"
       "  Database := nil;\nend.",
       "var Q: TVRXQuery;\nbegin\n  with Q do begin\n    Database := nil;\n    Open;\n  end;\n"
       "  Database := nil;\nend.",
       {}},
      {"a constructed object of a with statement",
       "begin\n  with TQuery.Create(nil) do\n    Database := nil;\nend.",
       "begin\n  with TVRXQuery.Create(nil) do\n    Connection := nil;\nend.",
       "begin\n  with TVRXQuery.Create(nil) do\n    Database := nil;\nend.",
       {}},
      {"methods and published properties stay",
       "var Q: TQuery;\nbegin\n  Q.Open;\n  Q.SQL.Text := '';\n  N := Q.RecordCount;\nend.",
       "var Q: TVRXQuery;\nbegin\n  Q.Open;\n  Q.SQL.Text := '';\n  N := Q.RecordCount;\nend.",
       "var Q: TVRXQuery;\nbegin\n  Q.Open;\n  Q.SQL.Text := '';\n  N := Q.RecordCount;\nend.",
       {}},
      {"dropped properties: an alias, an unpublished property set",
       "var D: TDatabase;\n  T: TTable;\nbegin\n  S := D.DatabaseName;\n  T.IndexName := "
       "'X';\nend.",
       "var D: TVRXConnection;\n  T: TVRXTable;\nbegin\n  S := D.DatabaseName;\n"
       "  T.IndexName := 'X';\nend.",
       "var D: TVRXConnection;\n  T: TVRXTable;\nbegin\n  S := D.DatabaseName;\n"
       "  T.IndexName := 'X';\nend.",
       {"4: D.DatabaseName: TVRXConnection has no DatabaseName (the forms drop it); rework this "
        "code",
        "5: T.IndexName: TVRXTable has no IndexName (the forms drop it); rework this code"}},
      {"a with statement ends at finally and at until, not at the end of a case in its block",
       "var Q: TQuery;\nbegin\n  try\n    with Q do Open\n  finally\n    Database := nil;\n"
       "  end;\n  repeat\n    with Q do Close\n  until Database = nil;\n  with Q do begin\n"
       "    CASE X of 1: ; end;\n    Database := nil;\n  end;\n  Database := nil;\nend.",
       "var Q: TVRXQuery;\nbegin\n  try\n    with Q do Open\n  finally\n    Database := nil;\n"
       "  end;\n  repeat\n    with Q do Close\n  until Database = nil;\n  with Q do begin\n"
       "    CASE X of 1: ; end;\n    Connection := nil;\n  end;\n  Database := nil;\nend.",
       "var Q: TVRXQuery;\nbegin\n  try\n    with Q do Open\n  finally\n    Database := nil;\n"
       "  end;\n  repeat\n    with Q do Close\n  until Database = nil;\n  with Q do begin\n"
       "    CASE X of 1: ; end;\n    Database := nil;\n  end;\n  Database := nil;\nend.",
       {}},
      {"two targets of a with statement, a variable of that name",
       "var Q: TQuery;\n  T: TTable;\n  Filter: Integer;\nbegin\n  with Q, T do\n"
       "    Database := nil;\n  with Q do Filter := 1;\nend.",
       "var Q: TVRXQuery;\n  T: TVRXTable;\n  Filter: Integer;\nbegin\n  with Q, T do\n"
       "    Database := nil;\n  with Q do Filter := 1;\nend.",
       "var Q: TVRXQuery;\n  T: TVRXTable;\n  Filter: Integer;\nbegin\n  with Q, T do\n"
       "    Database := nil;\n  with Q do Filter := 1;\nend.",
       {"6: Database in a with statement: more than one object may own it; check it by hand"}},
      {"a receiver of another unit, a name declared with two classes",
       "procedure A;\nvar X: TQuery;\nbegin\nend;\nprocedure B;\nvar X: TStrings;\nbegin\n"
       "  X.Database := nil;\n  DataMod.qryOrders.DefaultDatabase := nil;\nend;",
       "procedure A;\nvar X: TVRXQuery;\nbegin\nend;\nprocedure B;\nvar X: TStrings;\nbegin\n"
       "  X.Database := nil;\n  DataMod.qryOrders.DefaultDatabase := nil;\nend;",
       "procedure A;\nvar X: TVRXQuery;\nbegin\nend;\nprocedure B;\nvar X: TStrings;\nbegin\n"
       "  X.Database := nil;\n  DataMod.qryOrders.DefaultDatabase := nil;\nend;",
       {"8: X.Database: the class of X is not known here; if it is converted, Database is "
        "renamed or dropped",
        "9: qryOrders.DefaultDatabase: the class of qryOrders is not known here; if it is "
        "converted, DefaultDatabase is renamed or dropped"}},
  };
  for (const TMemberCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemberHarness renaming(true);
    EXPECT_EQ(renaming.Convert(c.Input), c.Renamed);
    EXPECT_EQ(renaming.Notes(), c.Notes);
    // Converted again, the code stays as it is.
    TMemberHarness again(true);
    EXPECT_EQ(again.Convert(c.Renamed), c.Renamed);
    // Without the option only the types change, and every rename the run
    // would have made is a follow-up beside the other notes.
    TMemberHarness keeping(false);
    EXPECT_EQ(keeping.Convert(c.Input), c.Kept);
    EXPECT_EQ(keeping.Notes().size(), renaming.FOutcome.CodeRenames.size() + c.Notes.size());
  }
}

TEST(MemberUsesTest, RenamesAreRecordedWithTheirLinesAndRules) {
  TMemberHarness unit(true);
  unit.Convert(
      "type TF = class(TForm)\n  Db: TDatabase;\n  Q: TQuery;\nend;\nbegin\n  Q.Database := Db;\n"
      "end.");
  ASSERT_EQ(unit.FOutcome.CodeRenames.size(), 1u);
  const TCodeRename& rename = unit.FOutcome.CodeRenames[0];
  // The field added after Db moves the use down a line.
  EXPECT_EQ(rename.Line, 7);
  EXPECT_EQ(rename.Receiver + "." + rename.Member + " -> " + rename.NewName,
            "Q.Database -> Connection");
  EXPECT_EQ(rename.Rule, "built-in move: Database -> Connection");
  EXPECT_NE(std::find(unit.FOutcome.LogLines.begin(), unit.FOutcome.LogLines.end(),
                      "Property renamed in code: Q.Database -> Connection (line 7)"),
            unit.FOutcome.LogLines.end());

  TMemberHarness keeping(false);
  keeping.Convert("var Q: TQuery;\nbegin\n  Q.Database := nil;\nend.");
  ASSERT_EQ(keeping.FOutcome.FollowUps.size(), 1u);
  EXPECT_EQ(keeping.FOutcome.FollowUps[0].Reason,
            "Q.Database: the forms rename Database to Connection" + RenameHint);
  EXPECT_EQ(keeping.FOutcome.FollowUps[0].Rule, "built-in move: Database -> Connection");
}

TEST(MemberUsesTest, ARuleFilesRenamesAndDropsApplyToCode) {
  auto classes = std::make_shared<TFormClassRules>();
  classes->PropertyRules.Set("TQuery",
                             {{{"SQLText", "SQL"}}, {"Tracking"}, "in-house.toml:9: TQuery"});
  TMemberHarness unit(true, classes);
  const std::string output =
      unit.Convert("var Q: TQuery;\nbegin\n  Q.SQLText.Add('');\n  Q.Tracking := True;\nend.");
  EXPECT_EQ(output, "var Q: TVRXQuery;\nbegin\n  Q.SQL.Add('');\n  Q.Tracking := True;\nend.");
  ASSERT_EQ(unit.FOutcome.CodeRenames.size(), 1u);
  EXPECT_EQ(unit.FOutcome.CodeRenames[0].Rule, "in-house.toml:9: TQuery rename SQLText -> SQL");
  ASSERT_EQ(unit.FOutcome.FollowUps.size(), 1u);
  EXPECT_EQ(unit.FOutcome.FollowUps[0].Rule, "in-house.toml:9: TQuery drop Tracking");
}

}  // namespace
}  // namespace migwizard
