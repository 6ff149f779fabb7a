// End-to-end tests of the HTML report page (--report FILE.html), read in a
// real browser: the distribution's chromium renders the page headless and
// dumps its DOM, which must show the run's figures, every object class
// converted, every follow-up item and every changed file's diff, as the
// JSON report of the same run lists them. Skipped where chromium is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "CliRun.h"
#include "testing/TempDir.h"

namespace {

using migwizard::testkit::CopyExample;
using migwizard::testkit::ReadFileBytes;
using migwizard::testkit::RunCli;
using migwizard::testkit::RunShellLine;
using migwizard::testkit::ShellWord;
using migwizard::testkit::TRun;
using migwizard::testkit::TTempDir;
using nlohmann::json;
namespace fs = std::filesystem;

bool HaveChromium() {
  return RunShellLine("command -v chromium >/dev/null 2>&1").Status == 0;
}

// Runs headless chromium on the page with `options`; its standard output.
std::string Chromium(const TTempDir& dir, const std::string& options, const std::string& page) {
  const TRun run = RunShellLine(
      "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir=" +
      ShellWord(dir / "chromium-profile") + " " + options + " " + ShellWord("file://" + page) +
      " 2>/dev/null");
  EXPECT_EQ(run.Status, 0);
  return run.Output;
}

// Text as the browser writes a text node of the DOM.
std::string DomText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::string Relative(const std::string& path, const std::string& base) {
  return fs::path(path).lexically_relative(base).generic_string();
}

json JsonReport(const std::string& arguments, const std::string& report) {
  const TRun run = RunCli(arguments + " --dry-run --report " + ShellWord(report));
  EXPECT_EQ(run.Status, 0) << run.Output;
  return json::parse(ReadFileBytes(report));
}

void ExpectFigure(const std::string& dom, const char* id, std::size_t value) {
  EXPECT_NE(dom.find("<dd id=\"" + std::string(id) + "\">" + std::to_string(value) + "</dd>"),
            std::string::npos)
      << id << " " << value;
}

// Each item is a row of its own, or a place of a group whose heading says
// what to do (the examples' groups share their reason).
void ExpectFollowUps(const std::string& dom, const json& report, const std::string& base) {
  for (const json& item : report["followUps"]) {
    const std::string place = "<td class=\"place\">" + DomText(Relative(item["file"], base)) + ":" +
                              std::to_string(item["line"].get<int>()) + "</td>";
    const std::string reason = "<td>" + DomText(item["reason"]) + "</td>";
    const bool row = dom.find(place + reason) != std::string::npos;
    const bool grouped = dom.find("<tr class=\"place\">" + place) != std::string::npos &&
                         dom.find(" places</td>" + reason) != std::string::npos;
    EXPECT_TRUE(row || grouped) << place << reason;
    if (!item["rule"].is_null()) {
      EXPECT_NE(dom.find("rule: " + DomText(item["rule"])), std::string::npos) << item["rule"];
    }
  }
}

void ExpectConvertedClassesAndDiffs(const std::string& dom, const json& report,
                                    const std::string& base) {
  for (const json& object : report["converted"]) {
    const std::string classes =
        object["oldType"].get<std::string>() + " \u2192 " + object["newType"].get<std::string>();
    EXPECT_NE(dom.find("<th>" + DomText(classes) + "</th>"), std::string::npos) << classes;
  }
  for (const json& file : report["files"]) {
    const std::string heading = "<h3>" + DomText(Relative(file["path"], base)) + "</h3>";
    EXPECT_EQ(dom.find(heading) != std::string::npos, file["outcome"] == "changed") << heading;
  }
}

TEST(ReportPage, BrowserShowsTheFiguresEveryClassFollowUpAndDiffOfTheRun) {
  if (!HaveChromium())
    GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
  const struct {
    const char* Example;
    const char* Arguments;
  } cases[] = {
      {"bde-app", "replace --bde --project {}/OrderDesk.dpr"},
      {"ibx-app", "replace --ibx --subdirs --folder {}"},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    const std::string app = CopyExample(dir, c.Example);
    std::string arguments = c.Arguments;
    arguments.replace(arguments.find("{}"), 2, ShellWord(app));
    const json report = JsonReport(arguments, dir / "run.json");
    const std::string page = dir / "run.html";
    const TRun run = RunCli(arguments + " --report " + ShellWord(page));
    ASSERT_EQ(run.Status, 0) << run.Output;
    const std::string html = ReadFileBytes(page);
    // Nothing comes from outside the file.
    for (const char* outside : {"<script", "<link", " src=", "http:", "https:", "@import"})
      EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    const std::string dom = Chromium(dir, "--dump-dom", page);
    ASSERT_NE(dom.find("Replace procedure was performed sucessfully."), std::string::npos)
        << dom.substr(0, 2000);
    ExpectFigure(dom, "filesChanged", report["filesChanged"].get<std::size_t>());
    ExpectFigure(dom, "objectsConverted", report["converted"].size());
    ExpectFigure(dom, "objectsNotConverted", report["notConverted"].size());
    ExpectFollowUps(dom, report, app);
    ExpectConvertedClassesAndDiffs(dom, report, app);
  }
}

// The binary form's diff is its text; the page renders as a picture.
TEST(ReportPage, BinaryFormShowsAsTextAndThePageRenders) {
  if (!HaveChromium())
    GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
  TTempDir dir;
  const std::string app = CopyExample(dir, "bde-app");
  const std::string page = dir / "run.html";
  const TRun run = RunCli("replace -q --bde --dry-run --project " +
                          ShellWord(app + "/OrderDesk.dpr") + " --report " + ShellWord(page));
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::string dom = Chromium(dir, "--dump-dom", page);
  const std::size_t form = dom.find("<h3>Main.dfm</h3>");
  ASSERT_NE(form, std::string::npos);
  EXPECT_NE(dom.find("<span class=\"d\">-", form), std::string::npos);
  EXPECT_NE(dom.find("TVRXQuery", form), std::string::npos);
  EXPECT_NE(dom.find("Dry run: no file was changed."), std::string::npos);
  const std::string picture = dir / "page.png";
  Chromium(dir, "--window-size=1200,1600 --screenshot=" + ShellWord(picture), page);
  ASSERT_TRUE(fs::exists(picture));
  EXPECT_EQ(ReadFileBytes(picture).substr(1, 3), "PNG");
}

}  // namespace
