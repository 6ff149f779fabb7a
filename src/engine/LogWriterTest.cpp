#include "engine/LogWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "rtl/Exceptions.h"
#include "testing/Environment.h"
#include "testing/FaultyFileSystem.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

// The log's bytes after its first line (the creation line when there is no title).
std::string BodyAfterCreationLine(const std::string& log) {
  return log.substr(log.find("\r\n") + 2);
}

TEST(LogWriterTest, LineRules) {
  struct TCase {
    const char* Text;
    bool DoubleSpaced;
    const char* Written;
  };
  const TCase cases[] = {
      {"Processing file: a.pas", false, "Processing file: a.pas\r\n"},
      {"Processing file: a.pas", true, "Processing file: a.pas\r\n\r\n"},
      {" ", false, "\r\n"},
      {" ", true, "\r\n\r\n"},
      {"  ", false, "  \r\n"},
      {"ends with LF\n", false, "ends with LF\n"},
      {"ends with CR\r", false, "ends with CR\r"},
      {"ends with LF\n", true, "ends with LF\n\r\n"},
      {"", false, "\r\n"},
  };
  TTempDir dir;
  for (const TCase& c : cases) {
    TLogWriter log;
    log.SetDoubleSpaced(c.DoubleSpaced);
    log.Open(dir / "Wiz_Log.txt");
    const std::string header = ReadFileBytes(dir / "Wiz_Log.txt");
    log.WriteLine(c.Text);
    log.Close();
    EXPECT_EQ(ReadFileBytes(dir / "Wiz_Log.txt").substr(header.size()), c.Written)
        << '"' << c.Text << '"';
  }
}

TEST(LogWriterTest, OpenReplacesTheFileAndWritesTitleAndCreationLine) {
  TTempDir dir;
  WriteFileBytes(dir / "Wiz_Log.txt", "an old log that must go\r\n");
  TLogWriter log;
  log.SetTitle("BDE/IBX Migration Wizard log");
  log.SetHeaderText("Created at:");
  log.SetDoubleSpaced(true);
  const std::time_t before = std::time(nullptr);
  log.Open(dir / "Wiz_Log.txt");
  const std::time_t after = std::time(nullptr);
  log.WriteLine("Initializing unit list");
  log.Close();

  const std::string title = "BDE/IBX Migration Wizard log\r\n\r\n";
  const std::string body = "Initializing unit list\r\n\r\n";
  const std::string text = ReadFileBytes(dir / "Wiz_Log.txt");
  const std::string created = text.substr(title.size(), text.size() - title.size() - body.size());
  EXPECT_EQ(text.substr(0, title.size()), title);
  EXPECT_EQ(text.substr(text.size() - body.size()), body);
  EXPECT_TRUE(created == "Created at: " + LocalDateTimeText(before) + "\r\n\r\n" ||
              created == "Created at: " + LocalDateTimeText(after) + "\r\n\r\n")
      << created;
}

TEST(LogWriterTest, WithoutTitleTheCreationLineComesFirst) {
  TTempDir dir;
  TLogWriter log;
  log.Open(dir / "log.txt");
  log.WriteLine("x");
  log.Close();
  const std::string text = ReadFileBytes(dir / "log.txt");
  EXPECT_EQ(text.rfind("Log created at: ", 0), 0u) << text;
  EXPECT_EQ(BodyAfterCreationLine(text), "x\r\n");
}

TEST(LogWriterTest, ClosedWriterDropsLines) {
  TTempDir dir;
  TLogWriter log;
  log.WriteLine("dropped");
  log.Close();
  EXPECT_FALSE(log.IsOpen());
  log.Open(dir / "log.txt");
  log.Close();
  log.WriteLine("dropped too");
  log.Close();
  EXPECT_EQ(BodyAfterCreationLine(ReadFileBytes(dir / "log.txt")), "");
}

TEST(LogWriterTest, FileErrorsReachTheCaller) {
  TTempDir dir;
  TDiskFileSystem disk;
  TFaultyFileSystem fs(disk);
  TLogWriter log(fs);
  EXPECT_THROW(log.Open(dir / "no/such/folder/log.txt"), EInOutError);
  EXPECT_FALSE(log.IsOpen());

  fs.FailCall(TFileOperation::foWriteStream, 2);  // the first block after the creation line
  log.Open(dir / "log.txt");
  log.WriteLine("full disk");
  EXPECT_THROW(log.Flush(), EInOutError);
  EXPECT_TRUE(log.IsOpen());
  log.WriteLine("later");
  log.Close();
  EXPECT_EQ(BodyAfterCreationLine(ReadFileBytes(dir / "log.txt")), "later\r\n");
}

// Thousands of short lines go out in a few large writes, all of them by the
// time the log is closed.
TEST(LogWriterTest, LinesGoOutInBlocks) {
  TTempDir dir;
  TDiskFileSystem disk;
  TFaultyFileSystem fs(disk);
  int writes = 0;
  for (int n = 2; n < 100; ++n)
    fs.BeforeCall(TFileOperation::foWriteStream, n, [&writes] { ++writes; });
  TLogWriter log(fs);
  log.Open(dir / "log.txt");
  std::string expected;
  for (int n = 0; n < 10000; ++n) {
    const std::string line = "Processing file: Unit" + std::to_string(n) + ".pas";
    log.WriteLine(line);
    expected += line + "\r\n";
  }
  log.Close();
  EXPECT_EQ(BodyAfterCreationLine(ReadFileBytes(dir / "log.txt")), expected);
  EXPECT_LT(writes, 10);
}

TEST(LogWriterTest, DateAndTimeFollowTheUserLocale) {
  const char* saved = std::getenv("LC_ALL");
  const std::string savedValue = saved ? saved : "";
  testkit::SetEnvironment("LC_ALL", "C");
  // std::regex: GoogleTest's own regular expressions lack classes on Windows.
  const std::string text = LocalDateTimeText(std::time(nullptr));
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)"))) << text;
  testkit::SetEnvironment("LC_ALL", "xx_NOT.A-LOCALE");  // falls back to the C locale
  EXPECT_FALSE(LocalDateTimeText(std::time(nullptr)).empty());
  if (saved) {
    testkit::SetEnvironment("LC_ALL", savedValue.c_str());
  } else {
    testkit::SetEnvironment("LC_ALL", nullptr);
  }
}

}  // namespace
}  // namespace migwizard
