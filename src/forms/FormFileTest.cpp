#include "forms/FormFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/FormHeaderLines.h"
#include "forms/FormParser.h"
#include "forms/FormWalkOutput.h"

namespace migwizard {
namespace {

// What a conversion produced, in a form two conversions can be compared by.
std::vector<std::string> Outcome(const TFormConversion& result) {
  std::vector<std::string> lines{result.Output, std::to_string(result.Changes)};
  for (const TNotConvertedObject& spot : result.NotConverted)
    lines.push_back(NotConvertedLogLine(spot));
  for (const TConvertedObject& object : result.Converted) {
    lines.push_back(object.Name + ": " + object.OldType + " -> " + object.NewType + " line " +
                    std::to_string(object.Line) + ", " + std::to_string(object.Properties.size()) +
                    " properties");
  }
  return lines;
}

const TTypeLookup BaseTypes = [](const std::string& type, std::string& newType) {
  if (type == "TQuery")
    newType = "TVRXQuery";
  if (type == "TTable")
    newType = "TVRXTable";
  return !newType.empty();
};

// The header lines a conversion gathers as it walks are those found by
// reading the text and the converted text again.
void ExpectHeadersAsFound(std::string_view text, const TFormConversion& result) {
  ASSERT_TRUE(result.HeadersFound);
  const TObjectHeaders converted = FindObjectHeaders(result.Output);
  EXPECT_EQ(result.HeaderLines, FindObjectHeaders(text).Lines);
  EXPECT_EQ(result.ConvertedHeaders.Lines, converted.Lines);
  EXPECT_EQ(result.ConvertedHeaders.Offsets, converted.Offsets);
  EXPECT_EQ(result.ConvertedHeaders.LineCount, converted.LineCount);
}

// Converts a form text with the base rules only, once into a string of its
// own and once over the text itself: both must give the same. `recordAll`
// records what the rules did with every property.
TFormConversion Convert(std::string_view text, const TTypeLookup& findType = BaseTypes,
                        bool recordAll = false) {
  auto parser = TFormParser::Create(TFormParseState::Create);
  parser->SetRecordAllChanges(recordAll);
  TFormConversion result;
  ConvertFormText(text, findType, *parser, result);
  ExpectHeadersAsFound(text, result);
  TFormConversion inPlace;
  ConvertFormTextInPlace(std::string(text), findType, *parser, inPlace);
  ExpectHeadersAsFound(text, inPlace);
  EXPECT_EQ(Outcome(inPlace), Outcome(result)) << "written in place";
  return result;
}

TEST(ConvertFormText, ConvertsSiblingObjectsAndCarriesTheRestOver) {
  const std::string form =
      "object Form1: TForm1\r\n"
      "  Left = 8\r\n"
      "  object Table1: TTable\r\n"
      "    TableName = 'A'\r\n"
      "  end\r\n"
      "  object Table2: TTable\r\n"
      "    TableName = 'B'\r\n"
      "  end\r\n"
      "end\r\n";
  const TFormConversion result = Convert(form);
  EXPECT_EQ(result.Changes, 2);
  // Only the types change: each object keeps its lines and the blanks
  // after its "end" stay in front of the next one.
  EXPECT_EQ(result.Output,
            "object Form1: TForm1\r\n"
            "  Left = 8\r\n"
            "  object Table1: TVRXTable\r\n"
            "    TableName = 'A'\r\n"
            "  end\r\n"
            "  object Table2: TVRXTable\r\n"
            "    TableName = 'B'\r\n"
            "  end\r\n"
            "end\r\n");
}

TEST(ConvertFormText, LeavesInheritedObjectsAndUnknownTypesAlone) {
  const std::string form =
      "inherited Form1: TForm1\r\n"
      "  inherited Query1: TQuery\r\n"
      "    SQL.Strings = (\r\n      'select 1')\r\n"
      "  end\r\n"
      "  object Label1: TLabel\r\n    Caption = 'TQuery'\r\n  end\r\n"
      "end\r\n";
  const TFormConversion result = Convert(form);
  EXPECT_EQ(result.Changes, 0);
  EXPECT_EQ(result.Output, form);
  // The inherited object of a convertible type is named to be checked.
  ASSERT_EQ(result.NotConverted.size(), 1u);
  EXPECT_EQ(NotConvertedLogLine(result.NotConverted[0]), "Check by hand: Query1: TQuery (line 2)");
}

// An object whose header does not begin its line is indented by its level.
TEST(ConvertFormText, CountsCollectionItemsInTheLevelOfALaterObject) {
  const std::string form =
      "object Form1: TForm1\r\n"
      "  object Grid1: TDBGrid\r\n"
      "    Columns = <\r\n"
      "      item\r\n"
      "        FieldName = 'A'\r\n"
      "      end> object Query1: TQuery\r\n"
      "      Active = True\r\n"
      "    end\r\n"
      "  end\r\n"
      "end\r\n";
  const TFormConversion result = Convert(form);
  ASSERT_EQ(result.Changes, 1);
  EXPECT_NE(result.Output.find("      end>     object Query1: TVRXQuery\r\n"
                               "      Active = True\r\n"
                               "    end\r\n"
                               "  end\r\n"),
            std::string::npos)
      << result.Output;
}

TEST(ConvertFormText, GivesAnUnparsableObjectItsNewTypeAndReportsItWithItsLine) {
  const std::string form =
      "inherited Form1: TForm1\r\n"
      "  object Query1: TQuery [0]\r\n"
      "    Active = True\r\n"
      "  end\r\n"
      "end\r\n";
  const TFormConversion result = Convert(form);
  // The header's new type is a change: the form is written, matching its unit.
  EXPECT_EQ(result.Changes, 1);
  ASSERT_EQ(result.NotConverted.size(), 1u);
  EXPECT_EQ(result.NotConverted[0].Name, "Query1");
  EXPECT_EQ(result.NotConverted[0].Type, "TQuery");
  EXPECT_EQ(result.NotConverted[0].Line, 2);
  EXPECT_EQ(NotConvertedLogLine(result.NotConverted[0]), "Not converted: Query1: TQuery (line 2)");
  EXPECT_NE(result.Output.find("object Query1: TVRXQuery [0]\r\n    Active = True"),
            std::string::npos);
}

// Written over the text, the converted text must never overtake the text
// still to read: new types far longer than the old ones outgrow the room
// in front of the text early on, shorter ones leave it behind. Convert
// compares each with a conversion into a string of its own.
TEST(ConvertFormText, WritingOverTheTextGivesTheSameWhenObjectsGrowOrShrink) {
  std::string form = "object Form1: TForm1\r\n";
  for (int i = 1; i <= 40; ++i) {
    const std::string n = std::to_string(i);
    form += i % 7 == 0
                ? "  object Query" + n + ": TQuery [0]\r\n  end\r\n"
                : "  object Query" + n + ": TQuery\r\n    SQL.Strings = (\r\n      'select " + n +
                      "')\r\n  end\r\n  object Table" + n + ": TTable\r\n  end\r\n";
  }
  form += "end\r\n";
  const std::string longType(2 * TFormWalkOutput::GapFor(form.size()), 'L');
  const TTypeLookup growing = [&](const std::string& type, std::string& newType) {
    newType = type == "TQuery" ? "T" + longType : type == "TTable" ? "TT" : "";
    return !newType.empty();
  };
  const TTypeLookup shrinking = [](const std::string& type, std::string& newType) {
    newType = type == "TQuery" || type == "TTable" ? "TQ" : "";
    return !newType.empty();
  };
  for (const TTypeLookup* findType : {&growing, &shrinking, &BaseTypes}) {
    const TFormConversion result = Convert(form, *findType);
    EXPECT_EQ(result.Changes, 75);
    EXPECT_EQ(result.NotConverted.size(), 5u);
  }
}

// Real forms: damaged text, keyword-like names, inherited objects, nested
// objects alike but for letter case, LF-only files. Each row gives the
// output and the spots named (line and text).
TEST(ConvertFormText, RealFormFidelity) {
  struct TCase {
    const char* Name;
    std::string Input;
    std::string Expected;
    int Changes;
    std::vector<std::string> Spots;
  };
  const TCase cases[] = {
      {"a string without its closing quote ends at its line end",
       "object Form1: TForm1\r\n  Caption = 'OK\r\n  object Query1: TQuery\r\n  end\r\nend\r\n",
       "object Form1: TForm1\r\n  Caption = 'OK\r\n  object Query1: TVRXQuery\r\n  "
       "end\r\nend\r\n",
       1,
       {"Damaged: a string without its closing quote (line 2)"}},
      {"a stray end leaves the level at zero",
       "object Form1: TForm1\r\nend\r\nend\r\nobject Query1: TQuery\r\nend\r\n",
       "object Form1: TForm1\r\nend\r\nend\r\nobject Query1: TVRXQuery\r\nend\r\n",
       1,
       {"Damaged: an \"end\" that closes no object (line 3)"}},
      {"components named like keywords",
       "object Form1: TForm1\r\n  object Item: TQuery\r\n  end\r\n  object End: TTable\r\n"
       "  end\r\n  object Object: TQuery\r\n  end\r\n  inline Inline: TFrame1\r\n  end\r\n"
       "  object Query2: TQuery\r\n  end\r\nend\r\n",
       "object Form1: TForm1\r\n  object Item: TVRXQuery\r\n  end\r\n"
       "  object End: TVRXTable\r\n  end\r\n  object Object: TVRXQuery\r\n  end\r\n"
       "  inline Inline: TFrame1\r\n  end\r\n  object Query2: TVRXQuery\r\n  end\r\nend\r\n",
       4,
       {}},
      {"inherited and inline objects keep their type and are named",
       "inherited Form1: TForm1\r\n  inherited Query1: TQuery\r\n  end\r\n"
       "  inline Table1: TTable\r\n  end\r\nend\r\n",
       "inherited Form1: TForm1\r\n  inherited Query1: TQuery\r\n  end\r\n"
       "  inline Table1: TTable\r\n  end\r\nend\r\n",
       0,
       {"Check by hand: Query1: TQuery (line 2)", "Check by hand: Table1: TTable (line 4)"}},
      {"nested objects that differ in letter case are both kept",
       "object Query1: TQuery\r\n  object F: TField\r\n  end\r\n  object f: TField\r\n  end\r\n"
       "end\r\n",
       "object Query1: TVRXQuery\r\n  object F: TField\r\n  end\r\n  object f: TField\r\n  end\r\n"
       "end\r\n",
       1,
       {}},
      {"an LF-only form stays LF-only",
       "object Form1: TForm1\n  object Query1: TQuery\n    SQL.Strings = (\n      'select 1')\n"
       "  end\nend\n",
       "object Form1: TForm1\n  object Query1: TVRXQuery\n    SQL.Strings = (\n"
       "      'select 1')\n  end\nend\n",
       1,
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TFormConversion result = Convert(c.Input);
    EXPECT_EQ(result.Output, c.Expected);
    EXPECT_EQ(result.Changes, c.Changes);
    std::vector<std::string> spots;
    for (const TNotConvertedObject& spot : result.NotConverted)
      spots.push_back(NotConvertedLogLine(spot));
    EXPECT_EQ(spots, c.Spots);
  }
}

// The lines of a text (each with what ends it but the LF), without those
// whose 1-based numbers `skip` holds.
std::vector<std::string> LinesBut(std::string_view text, const std::set<int>& skip) {
  std::vector<std::string> lines;
  int number = 1;
  for (std::size_t start = 0; start < text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (skip.count(number) == 0)
      lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Marks the line `first` and one more for each line break of `value`.
void MarkLines(std::set<int>& lines, int first, std::string_view value) {
  const auto breaks = static_cast<int>(std::count(value.begin(), value.end(), '\n'));
  for (int line = first; line <= first + breaks; ++line)
    lines.insert(line);
}

// The lines the conversion changed in the form, from its record: every
// line of a property that was not kept as it was.
std::set<int> ConvertedInputLines(const TFormConversion& result) {
  std::set<int> lines;
  for (const TConvertedObject& object : result.Converted) {
    for (const TPropertyChange& change : object.Properties) {
      if (change.Action != TPropertyAction::Kept && change.Action != TPropertyAction::Added)
        MarkLines(lines, change.Line, change.Value);
    }
  }
  return lines;
}

// The lines the conversion wrote: the properties written under a new name
// or added, found by their text.
std::set<int> ConvertedOutputLines(const TFormConversion& result) {
  std::vector<std::pair<std::string, std::string>> written;  // a line's start, its value
  for (const TConvertedObject& object : result.Converted) {
    for (const TPropertyChange& change : object.Properties) {
      if (change.Action == TPropertyAction::Renamed || change.Action == TPropertyAction::Added)
        written.emplace_back(change.NewName + " = ", change.Value);
      else if (change.Action == TPropertyAction::Moved)
        written.emplace_back(change.NewName + " = ", change.NewValue);
    }
  }
  std::set<int> lines;
  const std::vector<std::string> output = LinesBut(result.Output, {});
  for (int i = 0; i < static_cast<int>(output.size()); ++i) {
    const std::string_view line = std::string_view(output[i]).substr(
        std::min(output[i].find_first_not_of(" \t"), output[i].size()));
    for (const auto& [start, value] : written) {
      if (line.starts_with(start))
        MarkLines(lines, i + 1, value);
    }
  }
  return lines;
}

// The output with the old type back in each converted object's header.
std::string WithOldTypes(const TFormConversion& result) {
  std::string text = result.Output;
  for (const TConvertedObject& object : result.Converted) {
    const std::string header = object.Name + ": ";
    const std::size_t at = text.find(header + object.NewType);
    if (at != std::string::npos)
      text.replace(at + header.size(), object.NewType.size(), object.OldType);
  }
  return text;
}

// Teams review a conversion as a diff: every line but the converted ones
// comes out as it went in, whatever stands around a converted object, and
// a converted header differs in its type only.
TEST(ConvertFormText, OnlyConvertedLinesDiffer) {
  struct TCase {
    const char* Name;
    std::string Input;
  };
  const TCase cases[] = {
      {"a query with a multi-line list before an unconverted sibling",
       "object Form1: TForm1\r\n  Left = 8\r\n  object Query1: TQuery\r\n"
       "    DatabaseName = 'Shop'\r\n    DataSource = ds1\r\n    SQL.Strings = (\r\n"
       "      'select *'\r\n      'from T')\r\n    Left = 16\r\n  end\r\n"
       "  object Label1: TLabel\r\n    Caption = 'Total'\r\n  end\r\nend\r\n"},
      {"nested objects, the last closed by its parent's end",
       "object Form1: TForm1\r\n  object Panel1: TPanel\r\n    object Table1: TTable\r\n"
       "      TableName = 'A'\r\n      object Table1ID: TIntegerField\r\n"
       "        FieldName = 'ID'\r\n      end\r\n    end\r\n  end\r\nend\r\n"},
      {"collections in a converted object and in its sibling",
       "object Form1: TForm1\r\n  object Table1: TTable\r\n    FieldDefs = <\r\n"
       "      item\r\n        Name = 'ID'\r\n        DataType = ftInteger\r\n      end>\r\n"
       "  end\r\n  object Grid1: TDBGrid\r\n    Columns = <\r\n      item\r\n"
       "        FieldName = 'ID'\r\n      end>\r\n  end\r\nend\r\n"},
      {"binary data and a string joined over lines",
       "object Form1: TForm1\r\n  object Query1: TQuery\r\n    ParamData = {\r\n"
       "      0102030405\r\n      0607}\r\n    Hint = \r\n      'first part' +\r\n"
       "      'second part'\r\n  end\r\n  object Image1: TImage\r\n    Picture.Data = {\r\n"
       "      0A0B}\r\n  end\r\nend\r\n"},
      {"tabs and an LF-only text",
       "object Form1: TForm1\n\tobject Query1: TQuery\n\t\tDataSource = ds1\n"
       "\t\tSQL.Strings = (\n\t\t\t'select 1')\n\t\tobject Query1ID: TIntegerField\n\t\tend\n"
       "\tend\n\tobject Label1: TLabel\n\tend\nend\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TFormConversion result = Convert(c.Input, BaseTypes, true);
    ASSERT_FALSE(result.Converted.empty());
    EXPECT_EQ(LinesBut(WithOldTypes(result), ConvertedOutputLines(result)),
              LinesBut(c.Input, ConvertedInputLines(result)));
  }
}

TEST(ChangesLogLine, CountsOrSaysNoChanges) {
  EXPECT_EQ(ChangesLogLine(0), "No changes");
  EXPECT_EQ(ChangesLogLine(3), "3 change(s)");
}

const char QueryForm[] =
    "object Form1: TForm1\r\n"
    "  Caption = 'Main'\r\n"
    "  object Query1: TQuery\r\n"
    "    SQL.Strings = (\r\n"
    "      'select * from T')\r\n"
    "  end\r\n"
    "end\r\n";

TEST(FormFile, ABinaryFormComesBackBinaryWithItsNameTheFlagsAndTheNewSize) {
  TRCData rcData{"TFORM1", 0};
  const std::string input = BuildFormFileBytes(QueryForm, TEncoding::Default(), true, rcData);
  const TFormFileContent content = ReadFormFile(input, "Main.dfm");
  ASSERT_TRUE(content.IsBinary);
  EXPECT_EQ(content.RCData.Name, "TFORM1");
  const TFormConversion result = Convert(content.Text);
  ASSERT_EQ(result.Changes, 1);
  const std::string output = BuildFormFileBytes(result.Output, content.Enc, true, content.RCData);
  ASSERT_GT(output.size(), 17u);
  EXPECT_EQ(output.substr(0, 12), std::string("\xFF\x0A\x00TFORM1\x00\x30\x10", 12));
  const std::uint32_t size = static_cast<unsigned char>(output[12]) |
                             static_cast<unsigned char>(output[13]) << 8 |
                             static_cast<unsigned char>(output[14]) << 16 |
                             static_cast<unsigned>(static_cast<unsigned char>(output[15])) << 24;
  EXPECT_EQ(size, output.size() - 16);
  EXPECT_NE(ReadFormFile(output, "Main.dfm").Text.find("object Query1: TVRXQuery"),
            std::string::npos);
}

TEST(FormFile, UnicodeFormsKeepEveryCharacter) {
  // "Заказы" (orders) and a CJK caption, in UTF-8 as held internally.
  const std::string text = std::string(QueryForm).replace(
      std::string(QueryForm).find("Main"), 4,
      "\xD0\x97\xD0\xB0\xD0\xBA\xD0\xB0\xD0\xB7\xD1\x8B \xE6\xB3\xA8");
  for (const TEncoding& enc : {TEncoding::Unicode(), TEncoding::UTF8(true)}) {
    const std::string bytes = BuildFormFileBytes(text, enc, false, TRCData());
    const TFormFileContent content = ReadFormFile(bytes, "Main.dfm");
    EXPECT_EQ(content.Enc, enc);
    const TFormConversion result = Convert(content.Text);
    const std::string output = BuildFormFileBytes(result.Output, content.Enc, false, TRCData());
    EXPECT_EQ(BuildFormFileBytesInPlace(std::string(result.Output), content.Enc, false, TRCData()),
              output);
    const TFormFileContent back = ReadFormFileInPlace(std::string(output), "Main.dfm");
    EXPECT_NE(back.Text.find("\xD0\x97\xD0\xB0\xD0\xBA\xD0\xB0\xD0\xB7\xD1\x8B \xE6\xB3\xA8"),
              std::string::npos);
    EXPECT_NE(back.Text.find("TVRXQuery"), std::string::npos);
  }
}

TEST(FormFile, ADamagedBinaryHeaderIsAnErrorNamingTheFile) {
  for (const std::string& bytes :
       {std::string("\xFF\x0A\x00TFORM", 8), std::string("\xFF\x0A\x00TF\x00\x30", 7)}) {
    try {
      ReadFormFile(bytes, "Broken.dfm");
      ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
      EXPECT_NE(std::string(error.what()).find("Broken.dfm"), std::string::npos) << error.what();
    }
  }
}

// Converted objects that grow, shrink and hold objects of their own, one the
// rules cannot parse (its header still changes) and an inherited one, with
// every kind of line break: the walk's header lines are the texts' own.
TEST(ConvertFormText, GathersTheHeaderLinesOfBothTexts) {
  const std::string form =
      "object Data: TDataModule\n"
      "  object Table1: TTable\n"
      "    DatabaseName = 'DEMO'\n"
      "    SessionName = 'Default'\n"
      "    TableType = ttParadox\n"
      "    TableName = 'A.DB'\n"
      "    object Table1ID: TIntegerField\n"
      "      FieldName = 'ID'\n"
      "    end\n"
      "    object Table1Name: TStringField\n"
      "      FieldName = 'NAME'\n"
      "    end\n"
      "  end\n"
      "  object Broken: TQuery\n"
      "    SQL.Strings = (\n"
      "  end\n"
      "  inherited Base: TTable\n"
      "  end\n"
      "  object Query1: TQuery\n"
      "    SQL.Strings = (\n"
      "      'select 1')\n"
      "    object Query1ID: TIntegerField\n"
      "    end\n"
      "  end\n"
      "  object Label1: TLabel\n"
      "  end\n"
      "end\n";
  for (const std::string lineBreak : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(lineBreak == "\n" ? "LF" : lineBreak == "\r" ? "CR" : "CR LF");
    std::string text = form;
    for (std::size_t at = text.find('\n'); at != std::string::npos;
         at = text.find('\n', at + lineBreak.size()))
      text.replace(at, 1, lineBreak);
    const TFormConversion result = Convert(text);
    EXPECT_EQ(result.Changes, 3);
    EXPECT_EQ(result.HeaderLines.size(), 9u);
    EXPECT_EQ(result.NotConverted.size(), 2u);  // Broken, and Base to check by hand
  }
}

}  // namespace
}  // namespace migwizard
