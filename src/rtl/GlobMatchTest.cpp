/*
 * Checks MatchGlob on a table of patterns and paths covering "*", "**", "?", case and both
 * separators.
 */
#include "rtl/GlobMatch.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

TEST(GlobMatch, StarsQuestionMarksAndCase) {
  struct TCase {
    const char* Pattern;
    const char* Path;
    bool Matches;
  };
  const TCase cases[] = {
      {"*.pas", "Main.PAS", true},
      {"*.pas", "Forms/Main.pas", false},
      {"Forms/*", "forms\\Orders.dfm", true},
      {"**/*.pas", "Main.pas", true},
      {"**/*.pas", "a/b/Main.pas", true},
      {"Legacy/**", "Legacy/x/y.pas", true},
      {"Old?.pas", "Old1.pas", true},
      {"Old?.pas", "Old12.pas", false},
      {"?", "/", false},
      {"===mnutils.pas", "===MNUTILS.PAS", true},
      {"Main.pas", "Main.pas.bak", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MatchGlob(c.Pattern, c.Path), c.Matches) << c.Pattern << " " << c.Path;
}

}  // namespace
}  // namespace migwizard
