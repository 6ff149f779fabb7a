// End-to-end: every follow-up of the bundled example applications stands
// where the converted file (a binary form as --diff shows it) holds what the
// item names: the object, or its property when still there, for a form; a
// line of code for a unit. The report keeps each form item's
// line in the original too, where its object stood before the conversion.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliRun.h"
#include "engine/FileDiff.h"
#include "rtl/StrUtils.h"
#include "testing/TempDir.h"

namespace migwizard::testkit {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos)
      end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// The names an item's reason opens with: "tblArchive.TableType = ..." names
// tblArchive and TableType, "dbOrders: parameter ..." dbOrders.
std::vector<std::string> NamedIn(const std::string& reason) {
  std::vector<std::string> names(1);
  for (const char c : reason) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
      names.back() += c;
    else if (c == '.' && !names.back().empty())
      names.emplace_back();
    else
      break;
  }
  return names;
}

bool Holds(const std::string& line, const std::string& name) {
  return !name.empty() && UpperCase(line).find(UpperCase(name)) != std::string::npos;
}

// The examples' projects, each converted with both families.
std::vector<fs::path> ExampleProjects() {
  std::vector<fs::path> projects;
  for (const auto& example : fs::directory_iterator(fs::path(MIGWIZARD_SOURCE_DIR) / "examples")) {
    for (const auto& entry : fs::directory_iterator(example.path())) {
      if (entry.path().extension() == ".dpr")
        projects.push_back(entry.path());
    }
  }
  return projects;
}

TEST(FollowUpPlaces, EveryItemOfTheExamplesStandsWhereTheConvertedFileHoldsWhatItNames) {
  const std::vector<fs::path> projects = ExampleProjects();
  ASSERT_GE(projects.size(), 2u);
  for (const fs::path& project : projects) {
    SCOPED_TRACE(project.string());
    TTempDir dir;
    const std::string folder = CopyExample(dir, project.parent_path().filename().string());
    const fs::path report = dir.Path() / "report.json";
    const TRun run = RunCli("replace --bde --ibx --no-backup --no-log --project " +
                            ShellWord((fs::path(folder) / project.filename()).string()) +
                            " --report " + ShellWord(report.string()));
    ASSERT_EQ(run.Status, 0) << run.Output;
    const json items = json::parse(ReadFileBytes(report))["followUps"];
    ASSERT_FALSE(items.empty());
    int formItems = 0;
    for (const json& item : items) {
      const std::string file = item["file"];
      const std::string reason = item["reason"];
      SCOPED_TRACE(file + ":" + std::to_string(int(item["line"])) + ": " + reason);
      const std::vector<std::string> lines = Lines(ComparableText(file, ReadFileBytes(file)));
      const int line = item["line"];
      ASSERT_GE(line, 1);
      ASSERT_LE(line, static_cast<int>(lines.size()));
      const std::string& text = lines[static_cast<std::size_t>(line - 1)];
      // A unit's items name what the original code had; the converted line
      // may hold its new class (EDBEngineError became EVRXError).
      if (IsUnitFile(file)) {
        EXPECT_TRUE(item["originalLine"].is_null());
        EXPECT_NE(text.find_first_not_of(" \t"), std::string::npos);
        continue;
      }
      ++formItems;
      const std::vector<std::string> names = NamedIn(reason);
      const bool objectLine = text.find("object " + names.front() + ":") != std::string::npos;
      EXPECT_TRUE(objectLine || Holds(text, names.back())) << text;
      // The original form held the object at or before its original line.
      const std::vector<std::string> original = Lines(ComparableText(
          file, ReadFileBytes(project.parent_path() / fs::path(file).lexically_relative(folder))));
      const int originalLine = item["originalLine"];
      ASSERT_LE(originalLine, static_cast<int>(original.size()));
      bool found = false;
      for (int k = originalLine; k >= 1 && !found; --k)
        found = original[static_cast<std::size_t>(k - 1)].find(names.front()) != std::string::npos;
      EXPECT_TRUE(found);
    }
    EXPECT_GT(formItems, 0);
  }
}

}  // namespace
}  // namespace migwizard::testkit
