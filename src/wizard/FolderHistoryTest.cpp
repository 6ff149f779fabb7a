#include "wizard/FolderHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace migwizard {
namespace {

using TStrings = std::vector<std::string>;

// "0", "1", ... "<count - 1>", the newest first.
TStrings Numbered(int count) {
  TStrings folders;
  for (int i = 0; i < count; ++i)
    folders.push_back(std::to_string(i));
  return folders;
}

std::string StoredText(const TStrings& folders) {
  std::string text;
  for (const std::string& folder : folders)
    text += folder + "\r\n";
  return text;
}

TEST(FolderHistory, ReadingKeepsTheNewestFoldersOnceEach) {
  struct TCase {
    const char* Label;
    std::string Text;
    TStrings Expected;
  };
  const TCase cases[] = {
      {"empty", "", {}},
      {"as written", "/a\r\n/b\r\n", {"/a", "/b"}},
      {"any line break, empty lines skipped", "/a\r/b\n\n\r\n/c", {"/a", "/b", "/c"}},
      {"older duplicates dropped", "/a\r\n/B\r\n/A\r\n/b\r\n/c\r\n", {"/a", "/B", "/c"}},
      {"cut to the limit", StoredText(Numbered(25)), Numbered(MaxHistoryCount)},
      {"duplicates do not count", "0\r\n0\r\n" + StoredText(Numbered(25)),
       Numbered(MaxHistoryCount)},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(HistoryFromText(c.Text), c.Expected) << c.Label;
}

TEST(FolderHistory, StoringKeepsTheLimitAndReadsBack) {
  const TStrings folders = Numbered(MaxHistoryCount + 5);
  const std::string text = HistoryText(folders);
  EXPECT_EQ(text, StoredText(Numbered(MaxHistoryCount)));
  EXPECT_EQ(HistoryFromText(text), Numbered(MaxHistoryCount));
}

// A history read by an older version may be longer than the limit: adding
// cuts it back, whether or not the folder was new.
TEST(FolderHistory, AddingCutsAnOverlongHistory) {
  for (const std::string folder : {"new", "3"}) {
    TStrings history = Numbered(MaxHistoryCount + 5);
    AddFolderToHistory(history, folder);
    TStrings expected = Numbered(MaxHistoryCount);
    if (folder == "new") {
      expected.insert(expected.begin(), folder);
      expected.pop_back();
    }
    EXPECT_EQ(history, expected) << folder;
  }
}

}  // namespace
}  // namespace migwizard
