/*
 * Checks UnifiedDiff against the system's `diff -u`. Each case writes both texts to files and runs
 * the command. Its output, without the two header lines, must equal the function's output after
 * its fixed header. A second test pins the escape codes ColourDiff puts around each kind of line.
 */
#include "engine/UnifiedDiff.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "testing/TempDir.h"

namespace migwizard {
namespace {

// What `diff -u` prints for the two texts, after its two header lines.
std::string SystemDiffHunks(const testkit::TTempDir& dir, const std::string& a,
                            const std::string& b) {
  testkit::WriteFileBytes(dir / "a", a);
  testkit::WriteFileBytes(dir / "b", b);
  // tail -n +3 drops the two header lines, which name the temporary files and so could never match
  // the labels "a/f" and "b/f".
  const std::string command = "diff -u '" + (dir / "a") + "' '" + (dir / "b") + "' | tail -n +3";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

std::string Numbered(int from, int to, const std::string& lineBreak = "\n") {
  std::string text;
  for (int i = from; i <= to; ++i)
    text += "line " + std::to_string(i) + lineBreak;
  return text;
}

TEST(UnifiedDiffTest, HunksMatchDiff) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: compares with the system's diff, which Windows lacks";
#endif
  const std::string base = Numbered(1, 30);
  const std::string twoChanges =
      Numbered(1, 4) + "changed\n" + Numbered(6, 24) + "x\n" + Numbered(26, 30);
  const std::string closeChanges =
      Numbered(1, 4) + "a\n" + Numbered(6, 11) + "b\n" + Numbered(13, 30);
  const struct {
    const char* Name;
    std::string Old;
    std::string New;
  } cases[] = {
      {"one line changed", base, Numbered(1, 9) + "ten\n" + Numbered(11, 30)},
      {"lines replaced by more lines", base, Numbered(1, 3) + "x\ny\nz\nw\n" + Numbered(6, 30)},
      {"lines replaced by fewer lines", base, Numbered(1, 3) + "x\n" + Numbered(8, 30)},
      {"apart: two hunks", base, twoChanges},
      {"six lines apart: one hunk", base, closeChanges},
      {"added at the start", base, "new\n" + base},
      {"removed at the end", base, Numbered(1, 29)},
      {"no break at the end", "a\nb", "a\nc"},
      {"break added at the end", "a\nb", "a\nb\n"},
      {"CR LF lines", Numbered(1, 8, "\r\n"), Numbered(1, 3, "\r\n") + Numbered(5, 8, "\r\n")},
      {"from empty", "", "one\ntwo\n"},
      {"to empty", "one\n", ""},
  };
  testkit::TTempDir dir;
  for (const auto& c : cases) {
    const std::string diff = UnifiedDiff(c.Old, c.New, "a/f", "b/f");
    ASSERT_TRUE(diff.starts_with("--- a/f\n+++ b/f\n")) << c.Name;
    // 16 is the length of "--- a/f\n+++ b/f\n", so only the hunks are compared.
    EXPECT_EQ(diff.substr(16), SystemDiffHunks(dir, c.Old, c.New)) << c.Name;
  }
  // Equal texts give not even the header.
  EXPECT_EQ(UnifiedDiff(base, base, "a", "b"), "");
}

TEST(UnifiedDiffTest, ColoursEachKindOfLine) {
  // The context line " z" stays uncoloured, and each coloured line is reset before its line break.
  EXPECT_EQ(ColourDiff("--- a\n+++ b\n@@ -1 +1 @@\n-x\n+y\n z\n"),
            "\x1b[1m--- a\x1b[0m\n\x1b[1m+++ b\x1b[0m\n\x1b[36m@@ -1 +1 @@\x1b[0m\n"
            "\x1b[31m-x\x1b[0m\n\x1b[32m+y\x1b[0m\n z\n");
}

}  // namespace
}  // namespace migwizard
