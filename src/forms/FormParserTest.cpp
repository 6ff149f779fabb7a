/*
 * Tests TFormParser end to end: the prepared grammar alternatives, the exact value text handed to
 * the ConvertProperty hook, the object header kept in FormState, nested objects captured as text,
 * rollback after a failed parse, restoring and resetting state, ClassHasProperty, and inputs deep
 * or long enough to expose slow matching. Most tests use TRecordingFormParser, which records each
 * hook call and keeps the property, so Calls and Properties() can be checked together. Parse takes
 * and returns a 1-based position, so text.substr(position - 1) is whatever is left unparsed.
 */
#include "forms/FormParser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/FormTextFixture.h"

namespace migwizard {
namespace {

using testkit::FormText;

// Keeps every property unchanged and records every call of the hook.
class TRecordingFormParser : public TFormParser {
 public:
  TRecordingFormParser() : TFormParser(TFormParseState::Create) {}
  void ConvertProperty(const std::string& propName, const std::string& value) override {
    Calls.emplace_back(propName, value);
    // Passing the property on is what puts it into Properties(), which later tests count and dump.
    KeepProperty(propName, value);
  }
  std::vector<std::pair<std::string, std::string>> Calls;
};

TEST(FormParserGrammar, PreparedAlternativesDecideWhatIsCollected) {
  struct TCase {
    std::string_view Name;
    std::string Expected;
  };
  // Each expected string lists a rule's alternatives, joined by "; ", in the order they are tried.
  // Longer forms come first, so in <number> "-<*digits>e<int>" is tried before "-<*digits>" and a
  // complete exponent is never cut short.
  const std::vector<TCase> cases = {
      {"<object>",
       "<obj_header><*delim>end<*delim>; <obj_header><*delim>end; "
       "<obj_header><*delim><properties>end<*delim>; <obj_header><*delim><properties>end"},
      {"<properties>", "<prop><properties>; <prop>; <nested_obj><properties>; <nested_obj>"},
      {"<prop>",
       "<full_prop_name>=<prop_value><*delim>; <full_prop_name>=<*delim><prop_value><*delim>; "
       "<full_prop_name><*delim>=<prop_value><*delim>; "
       "<full_prop_name><*delim>=<*delim><prop_value><*delim>"},
      {"<keyword>", "object; inline; inherited"},
      {"<value>",
       "<strings>; <string>; <string2>; <set>; <numeric_date>; <numbers>; <number>; "
       "<name>.<name>; <const>; <collection>; <binary>"},
      {"<number>",
       "-<*digits>e<int>; -<*digits>.<*digits>e<int>; -<*digits>.<*digits>; -<*digits>; "
       "+<*digits>e<int>; +<*digits>.<*digits>e<int>; +<*digits>.<*digits>; +<*digits>; "
       "<*digits>e<int>; <*digits>.<*digits>e<int>; <*digits>.<*digits>; <*digits>"},
      {"<hex_list>",
       "<*hexs><*delim><*hexs><*delim><hex_list>; <*hexs><*delim><*hexs>; <*hexs><*delim>; "
       "<*hexs>"},
  };
  TFormParser parser(TFormParseState::Create);
  // DumpRule reports prepared alternatives, so PrepareRules has to run before it.
  parser.PrepareRules();
  for (const auto& c : cases)
    EXPECT_EQ(parser.DumpRule(c.Name), c.Expected) << c.Name;
}

TEST(FormParserValues, EachKindOfValueArrivesAsItsExactText) {
  struct TCase {
    std::string Property;  // the property's source lines after the name
    std::string Value;
  };
  // The hook receives the value's source text as written. Joined strings keep the blanks before
  // them (" 'a' + 'b'"), and lists, binary data and collections keep their inner line breaks and
  // indentation.
  const std::vector<TCase> cases = {
      {"Caption = 'Hello world'", "'Hello world'"},
      {"Text = 'It''s'#13#10'two'", "'It''s'#13#10'two'"},
      {"Tag = 42", "42"},
      {"Delta = -7", "-7"},
      {"Ratio = 1.5E+3", "1.5E+3"},
      {"Stamp = 36526d", "36526d"},
      {"Options = [soFoo, soBar]", "[soFoo, soBar]"},
      {"Options = []", "[]"},
      {"DataSet = DataModule1.Query1", "DataModule1.Query1"},
      {"Active = True", "True"},
      {"Caption = 'a' + 'b'", " 'a' + 'b'"},
      {"Hint = \r\n    'first part ' +\r\n    'second part'",
       " \r\n    'first part ' +\r\n    'second part'"},
      {"SQL.Strings = (\r\n    'select *'\r\n    'from t')",
       "(\r\n    'select *'\r\n    'from t')"},
      {"Widths = (\r\n    10\r\n    -20)", "(\r\n    10\r\n    -20)"},
      {"Data = {\r\n    0A0B0C\r\n    0D}", "{\r\n    0A0B0C\r\n    0D}"},
      {"Items = <>", "<>"},
      {"Params = <\r\n    item\r\n      DataType = ftInteger\r\n      Name = 'ID'\r\n    end>",
       "<\r\n    item\r\n      DataType = ftInteger\r\n      Name = 'ID'\r\n    end>"},
  };
  for (const auto& c : cases) {
    // A fresh parser for each case keeps every case's Calls apart.
    TRecordingFormParser parser;
    const std::string text = FormText({"object Q: TQuery", "  " + c.Property, "end"});
    ASSERT_TRUE(testkit::ParseObject(parser, text, "")) << c.Property;
    // The property name is the text before the first blank, for example "SQL.Strings".
    const std::string name = c.Property.substr(0, c.Property.find(' '));
    // Every call is for the property itself, never for a collection item's.
    for (const auto& call : parser.Calls)
      EXPECT_EQ(call, std::make_pair(name, c.Value)) << c.Property;
  }
}

TEST(FormParserValues, LastPropertyIsConvertedTwiceAndKeptOnce) {
  TRecordingFormParser parser;
  const std::string text = FormText(
      {"object Database1: TDatabase", "  DatabaseName = 'MyAlias'", "  Params.Strings = (",
       "    'USER NAME=SYSDBA'", "    'PASSWORD=masterkey')", "  Left = 24", "  Top = 16", "end"});
  ASSERT_TRUE(testkit::ParseObject(parser, text, "TVRXConnection"));
  using TCall = std::pair<std::string, std::string>;
  // "Top" is expected twice: the hook runs twice for the object's last property, yet Properties()
  // and PropCount below each hold it only once.
  const std::vector<TCall> expected = {
      {"DatabaseName", "'MyAlias'"},
      {"Params.Strings", "(\r\n    'USER NAME=SYSDBA'\r\n    'PASSWORD=masterkey')"},
      {"Left", "24"},
      {"Top", "16"},
      {"Top", "16"}};
  EXPECT_EQ(parser.Calls, expected);
  EXPECT_EQ(parser.Properties().Count(), 4);
  EXPECT_EQ(parser.FormState().PropCount, 4);
}

TEST(FormParserObjects, CollectsHeaderAndMovesPastTheObject) {
  TRecordingFormParser parser;
  // Keywords match in any letter case ("Object", "END"), and the blank line after "end" is
  // consumed along with the object.
  const std::string text = "Object Query1: TQuery\r\n  END\r\n  \r\nnext";
  int position = 1;
  ASSERT_TRUE(parser.Parse(text, "<object>", position));
  // position is 1-based, so subtracting one gives the index where "next" begins.
  EXPECT_EQ(text.substr(position - 1), "next");
  const TFormParseState& state = parser.FormState();
  EXPECT_EQ(state.Keyword, "Object");
  EXPECT_EQ(state.ObjName, "Query1");
  EXPECT_EQ(state.ObjType, "TQuery");
  EXPECT_EQ(state.NestLevel, 0);
  // A top-level object is at NestLevel 0 and, after a successful parse, TokenStart is 0.
  EXPECT_EQ(state.TokenStart, 0);
}

TEST(FormParserObjects, CapturesNestedObjectsWithTheirIndentation) {
  TRecordingFormParser parser;
  const std::string text =
      FormText({"inherited Form1: TForm1", "  Caption = 'X'", "  object Query1ID: TIntegerField",
                "    FieldName = 'ID'", "    object Inner: TSub", "    end", "  end",
                "  Object Query1NAME: TStringField", "    FieldName = 'NAME'", "    Size = 30",
                "  End", "end"});
  ASSERT_TRUE(testkit::ParseObject(parser, text, ""));
  EXPECT_EQ(parser.FormState().Keyword, "inherited");
  EXPECT_EQ(parser.FormState().ObjName, "Form1");
  EXPECT_EQ(parser.FormState().ObjType, "TForm1");
  ASSERT_EQ(parser.NestedObjects().Count(), 2);
  // Each nested object is captured as raw text from its line's indentation to its own "end",
  // including any object inside it. Letter case is kept as written ("Object"/"End").
  EXPECT_EQ(parser.NestedObjects()[0],
            "  object Query1ID: TIntegerField\r\n    FieldName = 'ID'\r\n    object Inner: "
            "TSub\r\n    end\r\n  end");
  EXPECT_EQ(
      parser.NestedObjects()[1],
      "  Object Query1NAME: TStringField\r\n    FieldName = 'NAME'\r\n    Size = 30\r\n  End");
  // Properties of nested objects never reach the hook.
  ASSERT_EQ(parser.Calls.size(), 1u);
  EXPECT_EQ(parser.Calls[0].first, "Caption");
}

// "EndMargin" starts with "end" but is a property name, not the object's closing keyword.
TEST(FormParserObjects, PropertyNamedLikeEndDoesNotEndTheObject) {
  TRecordingFormParser parser;
  const std::string text =
      FormText({"object Report1: TReport", "  EndMargin = 5", "  Tag = 1", "end", "object X: T"});
  int position = 1;
  ASSERT_TRUE(parser.Parse(text, "<object>", position));
  // The parse stops at the next top-level object and leaves it unconsumed.
  EXPECT_EQ(text.substr(position - 1), "object X: T\r\n");
  EXPECT_EQ(testkit::DumpProperties(parser), "EndMargin=5; Tag=1");
}

TEST(FormParserObjects, FailedParseLeavesNothingCollected) {
  TRecordingFormParser parser;
  // The first parse fills the lists, so the checks below show the failed parse clearing them
  // rather than finding them empty.
  ASSERT_TRUE(testkit::ParseObject(
      parser, FormText({"object A: TQuery", "  Tag = 1", "  object F: TField", "  end", "end"}),
      ""));
  // "Broken = ?" cannot be parsed as a value, so the whole object fails after a property and a
  // nested object have already matched.
  const std::string broken = FormText({"object Q: TQuery", "  Active = True", "  object F: TField",
                                       "  end", "  Broken = ?", "end"});
  int position = 1;
  EXPECT_FALSE(parser.Parse(broken, "<object>", position));
  // A failed parse leaves position where it started.
  EXPECT_EQ(position, 1);
  EXPECT_EQ(parser.Properties().Count(), 0);
  EXPECT_EQ(parser.NestedObjects().Count(), 0);
  const TFormParseState& state = parser.FormState();
  EXPECT_EQ(state.Keyword + state.ObjName + state.ObjType, "");
  std::string text = "unchanged";
  // After a failure, BuildObjectText overwrites its output with an empty string rather than
  // leaving the old text.
  parser.BuildObjectText(0, text);
  EXPECT_EQ(text, "");
}

TEST(FormParserState, RestoringAStateCutsTheListsBack) {
  TRecordingFormParser parser;
  ASSERT_TRUE(testkit::ParseObject(parser,
                                   FormText({"object A: TQuery", "  Tag = 1", "  Name = 'x'",
                                             "  object F: TField", "  end", "end"}),
                                   ""));
  // saved copies the parser's current counters. Lowering PropCount to 1 and NestedCount to 0 and
  // assigning the result back shortens the lists to those lengths.
  TFormParseState saved(parser);
  saved.PropCount = 1;
  saved.NestedCount = 0;
  parser.FormState().Assign(saved);
  EXPECT_EQ(testkit::DumpProperties(parser), "Tag=1");
  EXPECT_EQ(parser.NestedObjects().Count(), 0);
  TParseState plain(parser);
  // Assign accepts only a form parse state; a plain TParseState raises EAssertionFailed.
  EXPECT_THROW(parser.FormState().Assign(plain), EAssertionFailed);
}

TEST(FormParserState, ResetEmptiesWhatWasCollectedAndKeepsTheNewClass) {
  TRecordingFormParser parser;
  ASSERT_TRUE(testkit::ParseObject(
      parser, FormText({"object A: TQuery", "  Tag = 1", "  object F: TField", "  end", "end"}),
      "TVRXQuery"));
  // Reset clears every collected value and counter but leaves the new class name that ParseObject
  // set.
  parser.Reset();
  const TFormParseState& state = parser.FormState();
  EXPECT_EQ(state.Keyword + state.ObjName + state.ObjType + state.PropName, "");
  EXPECT_EQ(state.PropCount + state.NestedCount + state.TokenStart, 0);
  EXPECT_EQ(parser.Properties().Count(), 0);
  EXPECT_EQ(parser.NestedObjects().Count(), 0);
  EXPECT_EQ(parser.NewClassName(), "TVRXQuery");
}

TEST(FormParserState, ClassHasPropertyLooksAtTheNameBeforeTheDot) {
  // Only the part of a property name before its first dot is looked up, in any letter case.
  // "SQL.Strings" and "sql.strings" match "SQL", while "SQLX" matches nothing.
  const TClassInfo query("TVRXQuery", {"SQL", "Active"});
  EXPECT_TRUE(TFormParser::ClassHasProperty(query, "SQL.Strings"));
  EXPECT_TRUE(TFormParser::ClassHasProperty(query, "sql.strings"));
  EXPECT_TRUE(TFormParser::ClassHasProperty(query, "ACTIVE"));
  EXPECT_FALSE(TFormParser::ClassHasProperty(query, "Params.Strings"));
  EXPECT_FALSE(TFormParser::ClassHasProperty(query, "SQLX"));
}

TEST(FormParserDeep, ObjectsNestedManyLevelsDeepAreMatchedOnce) {
  // Every level's last nested object is tried twice by the grammar; without
  // remembering inner objects this would take 2^60 matches.
  std::string inner = "end";
  // The nesting is built from the inside out. Level 60 wraps "end" first, and each level is
  // indented by 2 × level spaces, so O1 ends up outermost with a 2-space indent.
  for (int level = 60; level >= 1; --level) {
    const std::string indent(static_cast<std::size_t>(level) * 2, ' ');
    inner = "object O" + std::to_string(level) + ": TPanel\r\n" + indent + "  Tag = 1\r\n" +
            indent + "  " + inner + "\r\n" + indent + "end";
  }
  TRecordingFormParser parser;
  const std::string text = FormText({"object Q: TQuery", "  " + inner, "end"});
  ASSERT_TRUE(testkit::ParseObject(parser, text, ""));
  ASSERT_EQ(parser.NestedObjects().Count(), 1);
  // 21 characters is "  object O1: TPanel" (19) plus CR LF.
  EXPECT_EQ(parser.NestedObjects()[0].substr(0, 21), "  object O1: TPanel\r\n");
  // Q has no properties of its own, and properties of nested objects never reach the hook.
  EXPECT_TRUE(parser.Calls.empty());
}

// A parser reuses the storage of the values it let go; every object still
// gets exactly its own lines, whatever the objects before it held.
TEST(FormParserValues, ObjectsParsedInTurnKeepOnlyTheirOwnLines) {
  struct TCase {
    std::vector<std::string> Body;
    std::string Expected;
  };
  // Expected values use the DumpProperties format. Body lines come back indented by the object (4
  // blanks for the continuation lines here), "parse failed" marks the unclosed string, and an
  // empty body yields an empty string.
  const std::vector<TCase> cases = {
      {{"SQL.Strings = (", "  'select *'", "  'from t')", "Tag = 1"},
       "SQL.Strings=(|    'select *'|    'from t'); Tag=1"},
      {{"Tag = 2"}, "Tag=2"},
      {{"Name = 'x'", "Items.Strings = (", "  'a'", "  'b'", "  'c')"},
       "Name='x'; Items.Strings=(|    'a'|    'b'|    'c')"},
      {{"Caption = 'not parsed"}, "parse failed"},
      {{"Hint = 'h'", "Tag = 3"}, "Hint='h'; Tag=3"},
      {{}, ""},
  };
  TRecordingFormParser parser;
  // In the second round, every object is parsed after all the cases of the first round, so storage
  // freed earlier is reused.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases)
      EXPECT_EQ(testkit::ConvertObject(parser, "TQuery", "", c.Body), c.Expected) << c.Expected;
  }
}

TEST(FormParserDeep, ParsesAStringListOfTwoHundredThousandLines) {
  TRecordingFormParser parser;
  std::string text = "object Q: TQuery\r\n  SQL.Strings = (";
  for (int i = 0; i < 200000; ++i)
    text += "\r\n    'select " + std::to_string(i) + "'";
  text += ")\r\n  Tag = 1\r\nend\r\n";
  int position = 1;
  ASSERT_TRUE(parser.Parse(text, "<object>", position));
  // size() + 1 as a 1-based position means the whole text was consumed.
  EXPECT_EQ(position, static_cast<int>(text.size()) + 1);
  ASSERT_EQ(parser.Properties().Count(), 2);
  // A property's object slot holds its source lines as a TStringList.
  const auto& lines = *static_cast<const TStringList*>(parser.Properties().Objects(0));
  // 200001 is the "SQL.Strings = (" line plus the 200000 quoted lines; the closing ")" stays on
  // the last line.
  EXPECT_EQ(lines.Count(), 200001);
  EXPECT_EQ(lines[200000], "    'select 199999')");
}

}  // namespace
}  // namespace migwizard
