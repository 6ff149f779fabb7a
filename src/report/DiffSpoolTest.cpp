#include "report/DiffSpool.h"

#include <gtest/gtest.h>

#include <string>

namespace migwizard {
namespace {

const char* const UnitDiff =
    "--- a/Main.pas\n"
    "+++ b/Main.pas\n"
    "@@ -1,2 +1,2 @@\n"
    " uses DBTables;\r\n"
    "-  Query1: TQuery; { <old> & }\n"
    "+  Query1: TVRXQuery;\n";

std::string Copied(const TDiffSpool& spool) {
  std::string text;
  spool.CopyTo([&text](std::string_view piece) { text += piece; });
  return text;
}

TEST(DiffSpool, MarksEachLineAndEscapesTheFilesText) {
  EXPECT_EQ(DiffSection("Forms/<Main>.pas", UnitDiff),
            "<section class=\"file\"><h3>Forms/&lt;Main&gt;.pas</h3>\n<pre class=\"diff\">"
            "<span class=\"h\">--- a/Main.pas</span>\n"
            "<span class=\"h\">+++ b/Main.pas</span>\n"
            "<span class=\"k\">@@ -1,2 +1,2 @@</span>\n"
            " uses DBTables;\n"
            "<span class=\"d\">-  Query1: TQuery; { &lt;old&gt; &amp; }</span>\n"
            "<span class=\"a\">+  Query1: TVRXQuery;</span>\n"
            "</pre></section>\n");
}

TEST(DiffSpool, CopiesTheSectionsInOrderLeavingOutWhatTheRunLeftOut) {
  TDiffSpool spool;
  spool.Add("/app/A.pas", "A.pas", "+a\n");
  spool.Add("/app/Empty.pas", "Empty.pas", "");
  spool.Add("/app/B.pas", "B.pas", "+b\n");
  spool.Add("/app/C.pas", "C.pas", "+c\n");
  EXPECT_EQ(spool.Count(), 3);
  EXPECT_EQ(Copied(spool), DiffSection("A.pas", "+a\n") + DiffSection("B.pas", "+b\n") +
                               DiffSection("C.pas", "+c\n"));
  spool.LeaveOut("/app/B.pas");
  EXPECT_EQ(spool.Count(), 2);
  // Copying twice gives the same, and what comes later is still added.
  EXPECT_EQ(Copied(spool), DiffSection("A.pas", "+a\n") + DiffSection("C.pas", "+c\n"));
  spool.Add("/app/D.pas", "D.pas", "-d\n");
  EXPECT_EQ(Copied(spool), DiffSection("A.pas", "+a\n") + DiffSection("C.pas", "+c\n") +
                               DiffSection("D.pas", "-d\n"));
}

TEST(DiffSpool, CopiesALargeDiffWhole) {
  std::string diff;
  for (int i = 0; i < 20000; ++i)
    diff += "+line " + std::to_string(i) + " <x>\n";
  TDiffSpool spool;
  spool.Add("/app/Big.pas", "Big.pas", diff);
  EXPECT_EQ(Copied(spool), DiffSection("Big.pas", diff));
}

}  // namespace
}  // namespace migwizard
