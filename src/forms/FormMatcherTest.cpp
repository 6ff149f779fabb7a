#include <gtest/gtest.h>

#include <random>
#include <string>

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
