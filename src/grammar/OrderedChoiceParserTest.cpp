#include "grammar/OrderedChoiceParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace migwizard {
namespace {

// A parser over the given rules with the plain state.
std::unique_ptr<TOrderedChoiceParser> Grammar(const std::vector<std::string_view>& rules) {
  auto parser = std::make_unique<TOrderedChoiceParser>(TParseState::Create);
  for (auto rule : rules)
    parser->AddRule(rule);
  return parser;
}

std::string Prepared(const std::vector<std::string_view>& rules, std::string_view name) {
  auto parser = Grammar(rules);
  parser->PrepareRules();
  return parser->DumpRule(name);
}

// A state that records the nonterminals matched so far, so that tests can
// see what backtracking keeps and what it takes back.
class TMarkState : public TParseState {
 public:
  using TParseState::TParseState;
  static std::unique_ptr<TParseState> Create(TOrderedChoiceParser& parser) {
    return std::make_unique<TMarkState>(parser);
  }
  void Assign(const TParseState& source) override {
    TParseState::Assign(source);
    Marks = static_cast<const TMarkState&>(source).Marks;
  }
  std::string Marks;
};

// Logs every nonterminal it is asked to match ("<name>@position"), marks
// matched ones in its state, and can refuse "end" when a letter follows.
class TRecordingParser : public TOrderedChoiceParser {
 public:
  explicit TRecordingParser(std::initializer_list<std::string_view> rules)
      : TOrderedChoiceParser(TMarkState::Create) {
    for (auto rule : rules)
      AddRule(rule);
  }
  const std::string& Marks() const { return static_cast<TMarkState&>(State()).Marks; }

  std::vector<std::string> Calls;
  bool GuardEnd = false;
  // The nonterminals the parser acts on; empty: all of them.
  std::vector<std::string> Watched;
  // The watched nonterminals it declares quiet.
  std::vector<std::string> Quiet;

 protected:
  bool ParseNonterminal(std::string_view name) override {
    Calls.push_back(std::string(name) + "@" + std::to_string(State().Position));
    const bool matched = TOrderedChoiceParser::ParseNonterminal(name);
    if (matched)
      static_cast<TMarkState&>(State()).Marks += std::string(name);
    return matched;
  }
  bool WatchesNonterminal(std::string_view name) const override {
    return Watched.empty() || std::find(Watched.begin(), Watched.end(), name) != Watched.end();
  }
  bool MatchesQuietly(std::string_view name) const override {
    return std::find(Quiet.begin(), Quiet.end(), name) != Quiet.end();
  }
  bool AcceptLiteral(std::string_view literal, int nextPosition) override {
    if (!GuardEnd || literal != "end" || nextPosition > static_cast<int>(Text().size())) {
      return true;
    }
    const char next = Text()[nextPosition - 1];
    return !std::isalpha(static_cast<unsigned char>(next));
  }
};

// ---- Rule notation ----------------------------------------------------------

TEST(OrderedChoiceParserRules, StoresAlternativesAsWritten) {
  struct TCase {
    std::vector<std::string_view> Rules;
    std::string_view Name;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {{"<collection>-\\60<empty_delim><col_items><empty_delim>\\62"},
       "<collection>",
       "<<empty_delim><col_items><empty_delim>>"},
      {{"<sign>-+|-|"}, "<sign>", "+; -; \"\""},
      {{"<a>-x||y"}, "<a>", "x; \"\"; y"},
      {{"<a>-|x"}, "<a>", "\"\"; x"},
      {{"<a>-"}, "<a>", ""},
      {{"<>"}, "<>", ""},
      // Lower-cased before escapes are read; digits keep their low 8 bits.
      {{"<A>-\\65B\\|c|\\321\\\\"}, "<a>", "Ab|c; A\\"},
      {{"<Name>-X", "<nAME>-Y|Z"}, "<name>", "x; y; z"},
      {{"<a>-x"}, "<A>", "x"},
  };
  for (const auto& c : cases) {
    auto parser = std::make_unique<TOrderedChoiceParser>(TParseState::Create);
    for (auto rule : c.Rules)
      parser->AddRule(rule);
    EXPECT_EQ(parser->DumpRule(c.Name), c.Expected) << c.Rules.front();
  }
}

TEST(OrderedChoiceParserRules, RejectsMalformedRules) {
  for (std::string_view rule : {"<abc>", "abc", "<a>-x|y\\"}) {
    auto parser = Grammar({});
    try {
      parser->AddRule(rule);
      ADD_FAILURE() << rule;
    } catch (const EGrammarError& e) {
      EXPECT_STREQ(e.what(), "Cannot add rule. Invalid rule format.") << rule;
    }
  }
  // Alternatives read before the error stay; a one-character rule is ignored.
  auto parser = Grammar({});
  EXPECT_THROW(parser->AddRule("<a>-x|y\\"), EGrammarError);
  parser->AddRule(">");
  EXPECT_EQ(parser->DumpRules(), "<a>: x\n");
  EXPECT_THROW(parser->AddRule("<b>-\\99999999999"), EConvertError);
}

TEST(OrderedChoiceParserRules, RulesAreFrozenByTheFirstParse) {
  auto parser = Grammar({"<a>-x"});
  int position = 1;
  EXPECT_TRUE(parser->Parse("x", "<a>", position));
  EXPECT_TRUE(parser->Prepared());
  EXPECT_THROW(parser->AddRule("<b>-y"), EAssertionFailed);
}

// ---- Preparation ------------------------------------------------------------

TEST(OrderedChoiceParserPrepare, ExpandsNullablesAndOrdersAlternatives) {
  struct TCase {
    std::vector<std::string_view> Rules;
    std::string_view Name;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {{"<sign>-+|-|", "<int>-<sign><*digits>"}, "<sign>", "-; +"},
      {{"<sign>-+|-|", "<int>-<sign><*digits>"}, "<int>", "-<*digits>; +<*digits>; <*digits>"},
      {{"<hex_list>-<*hexs>|<*hexs><*delim><hex_list>|"},
       "<hex_list>",
       "<*hexs><*delim><*hexs><*delim><hex_list>; <*hexs><*delim><*hexs>; <*hexs><*delim>; "
       "<*hexs>"},
      {{"<prop_name>-<name>|<name>.<prop_name>"}, "<prop_name>", "<name>.<prop_name>; <name>"},
      // Literal-led, then class-led, then nonterminal-led; descending by text.
      {{"<x>-<y>a|<*char>z|b|<*digits>|<<y>|a<b"},
       "<x>",
       "b; a<b; <<y>; <*digits>; <*char>z; <y>a"},
      // A nullable used twice gives every combination.
      {{"<e>-x|", "<t>-<e>a<e>"}, "<t>", "xax; xa; ax; a"},
      {{"<keyword>-object|inherited|inline"}, "<keyword>", "object; inline; inherited"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Prepared(c.Rules, c.Name), c.Expected) << c.Rules.front();
  }
}

// ---- Matching ---------------------------------------------------------------

TEST(OrderedChoiceParserParse, MatchesFromAPositionAndMovesIt) {
  auto parser = Grammar({"<sign>-+|-|", "<int>-<sign><*digits>", "<kw>-object", "<s>-end",
                         "<id>-<*char><*chars_or_digits>", "<one>-<*digit>"});
  struct TCase {
    std::string_view Text;
    std::string_view Start;
    int From;
    bool Matched;
    int To;
  };
  const std::vector<TCase> cases = {
      {"-42x", "<int>", 1, true, 4},   {"xx+7", "<int>", 3, true, 5},
      {"x", "<int>", 1, false, 1},     {"OBJECT", "<kw>", 1, true, 7},
      {"Object1", "<KW>", 1, true, 7}, {"EndMargin", "<s>", 1, true, 4},
      {"ab", "<id>", 2, false, 2},     {"a1", "<one>", 3, false, 3},
      {"a1", "<one>", 2, true, 3},     {"", "<int>", 1, false, 1},
  };
  for (const auto& c : cases) {
    int position = c.From;
    EXPECT_EQ(parser->Parse(c.Text, c.Start, position), c.Matched) << c.Text;
    EXPECT_EQ(position, c.To) << c.Text;
  }
}

TEST(OrderedChoiceParserParse, ReportsUnknownNonterminals) {
  auto parser = Grammar({"<a>-x<Missing>"});
  int position = 1;
  try {
    parser->Parse("xy", "<nope>", position);
    ADD_FAILURE();
  } catch (const EGrammarError& e) {
    EXPECT_STREQ(e.what(), "Unknown nonterminal: <nope>");
  }
  try {
    parser->Parse("xy", "<a>", position);
    ADD_FAILURE();
  } catch (const EGrammarError& e) {
    EXPECT_STREQ(e.what(), "Unknown nonterminal: <missing>");
  }
  EXPECT_EQ(position, 1);
}

TEST(OrderedChoiceParserParse, ProgrammingErrorsAreAssertions) {
  auto parser = Grammar({"<a>-<*nothing>", "<b>-x"});
  int position = 1;
  EXPECT_THROW(parser->Parse("x", "<a>", position), EAssertionFailed);
  position = 3;
  EXPECT_THROW(parser->Parse("x", "<b>", position), EAssertionFailed);
  position = 0;
  EXPECT_THROW(parser->Parse("x", "<b>", position), EAssertionFailed);
}

TEST(OrderedChoiceParserParse, FailedAlternativeRestoresTheState) {
  // "<a>y" is tried first (descending order) and fails after <a> matched.
  TRecordingParser parser({"<s>-<a>x|<a>y", "<a>-a"});
  int position = 1;
  EXPECT_TRUE(parser.Parse("ax", "<s>", position));
  EXPECT_EQ(position, 3);
  // The <a> of the failed first alternative is taken back with its state.
  EXPECT_EQ(parser.Marks(), "<a><s>");
  EXPECT_EQ(parser.Calls, (std::vector<std::string>{"<s>@1", "<a>@1", "<a>@1"}));
}

TEST(OrderedChoiceParserParse, MatchedNonterminalIsNotReentered) {
  // <p> matches "ab" first; when "bc" then fails, <p> is not tried again with
  // its other alternative "a", so the whole parse fails.
  TRecordingParser parser({"<s>-<p>bc", "<p>-a|ab"});
  int position = 1;
  EXPECT_FALSE(parser.Parse("abc", "<s>", position));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(parser.Calls, (std::vector<std::string>{"<s>@1", "<p>@1"}));
  EXPECT_EQ(parser.Marks(), "");
}

TEST(OrderedChoiceParserParse, RecogniseOnlyResultsAreRemembered) {
  // "<w>y" is tried first and fails after <w> matched; "<w>x" then needs <w>
  // at the same position again.
  for (bool watchAll : {true, false}) {
    TRecordingParser parser({"<s>-<w>x|<w>y", "<w>-<a>", "<a>-a"});
    if (!watchAll)
      parser.Watched = {"<s>"};
    int position = 1;
    EXPECT_TRUE(parser.Parse("ax", "<s>", position));
    EXPECT_EQ(position, 3);
    const std::vector<std::string> matchedAgain = {"<s>@1", "<w>@1", "<a>@1", "<w>@1", "<a>@1"};
    const std::vector<std::string> remembered = {"<s>@1", "<w>@1", "<a>@1", "<w>@1"};
    EXPECT_EQ(parser.Calls, watchAll ? matchedAgain : remembered);
  }
}

TEST(OrderedChoiceParserParse, LiteralHookCanRefuseAMatch) {
  TRecordingParser parser({"<obj>-end|<*char><*chars_or_digits>"});
  int position = 1;
  EXPECT_TRUE(parser.Parse("EndMargin", "<obj>", position));
  EXPECT_EQ(position, 4);  // a literal matches as a prefix
  parser.GuardEnd = true;
  position = 1;
  EXPECT_TRUE(parser.Parse("EndMargin", "<obj>", position));
  EXPECT_EQ(position, 10);
  position = 1;
  EXPECT_TRUE(parser.Parse("end", "<obj>", position));
  EXPECT_EQ(position, 4);
}

TEST(OrderedChoiceParserParse, CompiledMatcherMatchesOnlyLoudItemsAgain) {
  // "<a>y" is tried first and fails after <a> matched; "<a>x" begins alike.
  // A quiet <a> is not matched again: its state is taken over. Either way
  // the parse keeps the same marks.
  for (bool quiet : {false, true}) {
    TRecordingParser parser({"<s>-<a>x|<a>y", "<a>-a<b>", "<b>-b"});
    parser.SetMatcher(TOrderedChoiceParser::TMatcher::Compiled);
    if (quiet)
      parser.Quiet = {"<a>"};
    int position = 1;
    EXPECT_TRUE(parser.Parse("abx", "<s>", position));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(parser.Marks(), "<b><a><s>");
    const std::vector<std::string> again = {"<s>@1", "<a>@1", "<b>@2", "<a>@1", "<b>@2"};
    const std::vector<std::string> once = {"<s>@1", "<a>@1", "<b>@2"};
    EXPECT_EQ(parser.Calls, quiet ? once : again);
  }
}

// ---- Deep text ----------------------------------------------------------------

TEST(OrderedChoiceParserDeep, ParsesAListOfTwoHundredThousandElements) {
  auto parser = Grammar({"<list>-<item>|<item><*digits><list>", "<item>-'<*symbols>'"});
  std::string text;
  for (int i = 0; i < 200000; ++i)
    text += "'line'1";
  text += "'last'";
  int position = 1;
  EXPECT_TRUE(parser->Parse(text, "<list>", position));
  EXPECT_EQ(position, static_cast<int>(text.size()) + 1);
}

TEST(OrderedChoiceParserDeep, TooDeepTextIsAGrammarError) {
  auto parser = Grammar({"<list>-a|a<list>"});
  parser->SetMaxDepth(50000);
  const std::string text(100000, 'a');
  int position = 1;
  try {
    parser->Parse(text, "<list>", position);
    ADD_FAILURE();
  } catch (const EGrammarError& e) {
    EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos);
  }
  EXPECT_EQ(position, 1);
  // The parser stays usable.
  EXPECT_TRUE(parser->Parse("aaa", "<list>", position));
  EXPECT_EQ(position, 4);
}

TEST(OrderedChoiceParserDeep, DefaultBoundStopsNestingBeyondIt) {
  auto parser = Grammar({"<list>-a|a<list>"});
  const std::string text(TOrderedChoiceParser::DefaultMaxDepth + 10, 'a');
  int position = 1;
  EXPECT_THROW(parser->Parse(text, "<list>", position), EGrammarError);
}

TEST(OrderedChoiceParserDeep, ErrorsOnTheHelperThreadReachTheCaller) {
  auto parser = Grammar({"<list>-b<missing>|a<list>"});
  const std::string text = std::string(10000, 'a') + "b";
  int position = 1;
  try {
    parser->Parse(text, "<list>", position);
    ADD_FAILURE();
  } catch (const EGrammarError& e) {
    EXPECT_STREQ(e.what(), "Unknown nonterminal: <missing>");
  }
}

}  // namespace
}  // namespace migwizard
