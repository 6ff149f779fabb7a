#include "report/PartSpool.h"

#include <gtest/gtest.h>

#include <string>

namespace migwizard {
namespace {

std::string Copied(const TPartSpool& spool) {
  std::string text;
  spool.CopyTo([&text](std::string_view piece) { text += piece; });
  return text;
}

// A file's entries written one by one, in pieces, make one part; a part
// left out is not copied, and what comes after it still is.
TEST(PartSpool, JoinsAFilesPiecesAndLeavesOutWhatTheRunLeftOut) {
  TPartSpool spool("the test's parts");
  for (const char* piece : {"a1", "", "a2"}) {
    spool.Write(piece);
    spool.EndPart("/app/A.dfm");
  }
  spool.EndPart("/app/Empty.dfm");
  spool.Write("b");
  spool.Write("1");
  spool.EndPart("/app/B.dfm");
  spool.Add("/app/C.dfm", "c1");
  spool.Add("/app/C.dfm", "c2");
  EXPECT_EQ(spool.Count(), 4);
  EXPECT_EQ(Copied(spool), "a1a2b1c1c2");
  spool.LeaveOut("/app/B.dfm");
  spool.LeaveOut("/app/C.dfm");
  spool.Write("b2");
  spool.EndPart("/app/B.dfm");
  EXPECT_EQ(spool.Count(), 2);
  EXPECT_EQ(Copied(spool), "a1a2b2");
}

}  // namespace
}  // namespace migwizard
