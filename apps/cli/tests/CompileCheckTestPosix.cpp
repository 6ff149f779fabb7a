// The compile check: small fixture applications (testdata/compile) compile
// with Free Pascal in Delphi mode against stub units before the conversion
// (hand-written stubs of the BDE, InterBase Express and VCL units they use)
// and after it (stubs of the ZYNTRA classes made from the shipped class
// data). With --rename-properties-in-code every unit that compiled before
// compiles after; without it every line the compiler rejects has a
// follow-up item.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CliRun.h"
#include "FpcCompile.h"
#include "ZyntraStubs.h"
#include "product/RuleFiles.h"
#include "testing/TempDir.h"

namespace migwizard::testkit {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct TFixtureApp {
  const char* Name;
  const char* Replace;  // the replace command's arguments; {} is the copy's folder
};

const TFixtureApp Apps[] = {
    {"orders", "replace --bde --project {}/Orders.dpr --no-backup --no-log"},
    {"stock", "replace --bde --ibx --folder {} --no-backup --no-log"},
};

std::string WithFolder(std::string arguments, const fs::path& folder) {
  const std::size_t at = arguments.find("{}");
  return arguments.replace(at, 2, ShellWord(folder.string()));
}

class TCompileCheck : public testing::Test {
 protected:
  void SetUp() override {
    if (!FpcInstalled())
      GTEST_SKIP() << "fpc is not installed (scripts/setup installs fp-compiler)";
    WriteZyntraStubs(ShippedRules(), FDir / "zyntra");
  }

  // A copy of a fixture application in a folder of its own.
  fs::path Copy(const TFixtureApp& app, const std::string& copy) const {
    const fs::path folder = fs::path(FDir / copy) / app.Name;
    fs::create_directories(folder.parent_path());
    fs::copy(TestDataPath(std::string("compile/") + app.Name), folder, fs::copy_options::recursive);
    return folder;
  }

  // Converts a copy; `more` adds to the app's arguments.
  void Convert(const TFixtureApp& app, const fs::path& folder, const std::string& more) const {
    const TRun run = RunCli(WithFolder(app.Replace, folder) + more);
    ASSERT_EQ(run.Status, 0) << run.Output;
  }

  // Compiles every unit of a copy, before or after its conversion.
  std::map<std::string, TCompileResult> CompileUnits(const fs::path& folder, bool converted) const {
    std::vector<fs::path> unitPaths = {FDir / "zyntra", Stubs()};
    if (!converted)
      unitPaths.erase(unitPaths.begin());
    std::map<std::string, TCompileResult> results;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".pas")
        results[name] = CompileUnit(folder, name, unitPaths, folder.parent_path() / "out");
    }
    return results;
  }

  static fs::path Stubs() { return TestDataPath("compile/stubs"); }

  TTempDir FDir;
};

TEST_F(TCompileCheck, EveryUnitThatCompiledBeforeCompilesAfterRenaming) {
  for (const TFixtureApp& app : Apps) {
    SCOPED_TRACE(app.Name);
    const auto before = CompileUnits(Copy(app, "before"), false);
    ASSERT_FALSE(before.empty());
    const fs::path renamed = Copy(app, "renamed");
    Convert(app, renamed, " --rename-properties-in-code");
    const auto after = CompileUnits(renamed, true);
    for (const auto& [unit, result] : before) {
      // Every fixture unit is written to compile before the conversion.
      EXPECT_TRUE(result.Compiled) << unit << " before:\n" << result.Output;
      EXPECT_EQ(after.at(unit).Compiled, result.Compiled) << unit << " after:\n"
                                                          << after.at(unit).Output;
    }
  }
}

// The follow-ups of a report, as the unit's file name and the line.
std::set<std::pair<std::string, int>> FollowUpPlaces(const fs::path& report) {
  std::set<std::pair<std::string, int>> places;
  const json parsed = json::parse(ReadFileBytes(report));
  for (const json& item : parsed["followUps"])
    places.emplace(fs::path(item["file"].get<std::string>()).filename().string(),
                   item["line"].get<int>());
  return places;
}

TEST_F(TCompileCheck, WithoutRenamingEveryLineThatFailsHasAFollowUp) {
  int failedLines = 0;
  for (const TFixtureApp& app : Apps) {
    SCOPED_TRACE(app.Name);
    const fs::path kept = Copy(app, "kept");
    const fs::path report = FDir / (std::string(app.Name) + ".json");
    Convert(app, kept, " --report " + ShellWord(report.string()));
    const auto places = FollowUpPlaces(report);
    for (const auto& [unit, result] : CompileUnits(kept, true)) {
      for (const TCompilerError& error : result.Errors) {
        // A unit that uses a failing unit fails with it; the failing unit's
        // own errors are the ones to look at.
        if (error.Message.starts_with("Can't compile unit"))
          continue;
        ++failedLines;
        const std::string file = fs::path(error.File).filename().string();
        EXPECT_EQ(places.count({file, error.Line}), 1u)
            << file << ":" << error.Line << ": " << error.Message;
      }
    }
  }
  // Without the renames, uses of renamed properties do not compile.
  EXPECT_GT(failedLines, 0);
}

}  // namespace
}  // namespace migwizard::testkit
