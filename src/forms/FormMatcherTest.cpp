#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "forms/FormParser.h"
#include "testing/FormMatcherCheck.h"

namespace migwizard {
namespace {

using testkit::CompareMatchers;
using testkit::TChoice;

TChoice Seeded(std::mt19937& random) {
  return [&random](unsigned bound) { return bound < 2 ? 0u : random() % bound; };
}

// Generated forms, the same with a few bytes changed, and text of random
// characters the grammar cares about: the compiled matcher must collect
// exactly what the reference matcher collects, or fail where it fails.
TEST(FormMatcher, CompiledMatcherAgreesWithTheReference) {
  std::mt19937 random(20261213);
  const TChoice choose = Seeded(random);
  for (int i = 0; i < 300; ++i) {
    const std::string text = testkit::GenerateFormText(choose);
    ASSERT_EQ(CompareMatchers(text), "") << text;
    const std::string mutated = testkit::MutateFormText(text, 1 + choose(4), choose);
    ASSERT_EQ(CompareMatchers(mutated), "") << mutated;
    const std::string noise = testkit::MutateFormText(std::string(40, 'a'), 80, choose);
    ASSERT_EQ(CompareMatchers("object A: T\r\n" + noise), "") << noise;
  }
}

// Values and property names at the edges of the spellings the compiled
// matcher recognises with loops of its own (names, numbers, strings, strings
// joined by "+", lists, sets, binary data, collections), alone, in lists
// and in collection items: both matchers must reach the same.
TEST(FormMatcher, ValueEdgesAgreeWithTheReference) {
  // Blank-separated spellings, then those with blanks of their own.
  std::vector<std::string> values;
  std::istringstream words(
      "1 - +7 -x 1e 1E+ 1e5 1.5E-3 1. 1.e5 1.5e 1.5e+ 12d 12D 12x "
      "'a' 'a''b' '' ''' 'abc 'a'#13#10'b' # #1x #13'a a.b a. a.b.c _x1.y a..b a.1");
  for (std::string word; words >> word;)
    values.push_back(word);
  for (const char* spaced : {" 'a' + 'b'",
                             "'a'+'b'",
                             "'a' +",
                             " 'a'",
                             " 'a' + x",
                             "'a' +\r\n 'b' + 'c'",
                             " 'a' + 'b' + ",
                             "()",
                             "( )",
                             "(1 2 3)",
                             "(1 2 3 )",
                             "('a' 'b' 'c' 'd')",
                             "( 'a' + 'b'\r\n 'c' )",
                             "(1 'a')",
                             "('a' 1)",
                             "(1 2",
                             "('a'",
                             "(\r\n)",
                             "( 1)x",
                             "[]",
                             "[ ]",
                             "[a]",
                             "[a ]",
                             "[ a,b , c]",
                             "[a,]",
                             "[a b]",
                             "[1]",
                             "{}",
                             "{ 0A ff }",
                             "{0a\r\n1B 2c}",
                             "{0g}",
                             "<>",
                             "< >",
                             "<item P = 1 end>",
                             "<item\r\n P = <item Q = [a] end> end>",
                             "<item P = 1 endx end>",
                             "<item end>",
                             "<item\r\n end>",
                             "<item P = 1 Q= 2\r\n end item R =3 end >",
                             "< item P = 1 end\r\n >",
                             "<item P = 1 end",
                             "<item P = (1 2) end>"})
    values.emplace_back(spaced);
  // A NUL ends a quoted run but is no quote.
  values.emplace_back("'a\0b'", 5);
  // Collections nested deeper than the loops follow them, valid or not.
  std::string nested = "[a]";
  for (int level = 0; level < 40; ++level)
    nested = "<item P = " + nested + " end>";
  values.push_back(nested);
  values.push_back(nested.substr(0, nested.size() - 1));
  const std::vector<std::string> names = {"A.B.C", "A.", "A.1", "A..B", "_A1.b_"};
  for (const std::string& value : values) {
    for (const std::string& spelling : {value, "(" + value + ")", "( " + value + " " + value + ")",
                                        "<item P = " + value + " end>"}) {
      const std::string text = "object A: T\r\n  P = " + spelling + "\r\n  Q = 1\r\nend\r\n";
      EXPECT_EQ(CompareMatchers(text), "") << text;
    }
  }
  for (const std::string& name : names) {
    const std::string text = "object A: T\r\n  " + name + " = 1\r\nend\r\n";
    EXPECT_EQ(CompareMatchers(text), "") << text;
  }
}

// The generated forms must mostly be valid, or the comparison above would
// compare failures only.
TEST(FormMatcher, GeneratedFormsMostlyParse) {
  std::mt19937 random(7);
  const TChoice choose = Seeded(random);
  auto parser = TFormParser::Create(TFormParseState::Create);
  int parsed = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string text = testkit::GenerateFormText(choose);
    int position = 1;
    parsed += parser->Parse(text, "<object>", position) ? 1 : 0;
  }
  EXPECT_GT(parsed, 150);
}

}  // namespace
}  // namespace migwizard
