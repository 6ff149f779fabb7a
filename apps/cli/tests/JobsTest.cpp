// End-to-end: the number of threads a replace run converts on changes nothing
// it writes or prints. Each tree is converted twice at the same path, with
// --jobs 1 and with --jobs 4, and the two runs must leave the same bytes: the
// converted files, the backups, the undo file, the log (its order included),
// the report, and the same standard output (summary, diff, follow-ups) and
// exit status; also when a file in the middle of the list stops the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "CliRun.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using migwizard::testkit::ReadFileBytes;
using migwizard::testkit::RunCli;
using migwizard::testkit::ShellWord;
using migwizard::testkit::TRun;
using migwizard::testkit::TTempDir;
using migwizard::testkit::WriteFileBytes;

using TTree = std::map<std::string, std::string>;

// Every file below `root` with its bytes, the log's creation time left out.
TTree Snapshot(const fs::path& root) {
  TTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file())
      continue;
    std::string bytes = ReadFileBytes(entry.path());
    const std::size_t created = bytes.find("Created at: ");
    if (entry.path().filename() == "Wiz_Log.txt" && created != std::string::npos)
      bytes.erase(created, bytes.find('\r', created) - created);
    tree[entry.path().lexically_relative(root).generic_string()] = bytes;
  }
  return tree;
}

struct TOutcome {
  TTree Tree;
  TRun Run;
  std::string Report;
};

// Makes the tree at `work`, converts it with `--jobs N` and takes what the
// run left; the tree is removed afterwards, so the next run finds the same
// path.
TOutcome ConvertWithJobs(const fs::path& work, const std::function<void()>& makeTree,
                         const std::string& arguments, int jobs) {
  makeTree();
  const fs::path report = work.parent_path() / "report.json";
  TOutcome outcome;
  outcome.Run = RunCli("replace " + arguments + " --report " + ShellWord(report.string()) +
                       " --jobs " + std::to_string(jobs));
  outcome.Tree = Snapshot(work);
  outcome.Report = ReadFileBytes(report);
  fs::remove_all(work);
  fs::remove(report);
  return outcome;
}

// Returns the exit status both runs had.
int ExpectSameRuns(const fs::path& work, const std::function<void()>& makeTree,
                   const std::string& arguments) {
  const TOutcome one = ConvertWithJobs(work, makeTree, arguments, 1);
  const TOutcome four = ConvertWithJobs(work, makeTree, arguments, 4);
  EXPECT_EQ(four.Run.Status, one.Run.Status);
  EXPECT_EQ(four.Run.Output, one.Run.Output);
  EXPECT_EQ(four.Report, one.Report);
  EXPECT_EQ(four.Tree.size(), one.Tree.size());
  for (const auto& [name, bytes] : one.Tree) {
    const auto other = four.Tree.find(name);
    if (other == four.Tree.end())
      ADD_FAILURE() << name;
    else
      EXPECT_EQ(other->second, bytes) << name;
  }
  return one.Run.Status;
}

void CopyFolder(const std::string& example, const fs::path& target) {
  fs::copy(std::string(MIGWIZARD_SOURCE_DIR) + "/examples/" + example, target,
           fs::copy_options::recursive);
}

// A tree of a few hundred files: the example projects' units with their
// forms, copied under new names into nested folders.
void MakeLargeTree(const fs::path& work) {
  const char* const units[] = {"bde-app/Main", "bde-app/DataMod", "bde-app/Forms/Orders",
                               "ibx-app/Main", "ibx-app/DataMod", "ibx-app/Forms/Movements"};
  const fs::path examples = fs::path(MIGWIZARD_SOURCE_DIR) / "examples";
  for (int copy = 0; copy < 25; ++copy) {
    const fs::path folder =
        work / ("Part" + std::to_string(copy % 5)) / ("Group" + std::to_string(copy));
    fs::create_directories(folder);
    for (const char* unit : units) {
      const std::string name =
          std::string(1, unit[0]) + fs::path(unit).filename().string() + std::to_string(copy);
      for (const char* extension : {".pas", ".dfm"})
        fs::copy_file(examples / (std::string(unit) + extension), folder / (name + extension));
    }
  }
}

TEST(Jobs, TheExampleProjectsConvertTheSameOnFourThreadsAsOnOne) {
  TTempDir dir;
  const fs::path work = dir.Path() / "work";
  EXPECT_EQ(ExpectSameRuns(
                work, [&] { CopyFolder("bde-app", work); },
                "--bde --diff --project " + ShellWord((work / "OrderDesk.dpr").string())),
            0);
  EXPECT_EQ(ExpectSameRuns(
                work, [&] { CopyFolder("ibx-app", work); },
                "--ibx --diff --subdirs --folder " + ShellWord(work.string())),
            0);
}

TEST(Jobs, AGeneratedTreeConvertsTheSameOnFourThreadsAsOnOne) {
  TTempDir dir;
  const fs::path work = dir.Path() / "work";
  const std::string arguments = "--bde --ibx --diff --subdirs --folder " + ShellWord(work.string());
  EXPECT_EQ(ExpectSameRuns(
                work, [&] { MakeLargeTree(work); }, arguments),
            0);
  // A unit in the middle of the list that cannot be converted ends both runs
  // at the same file, with the same log and every original untouched.
  const int status = ExpectSameRuns(
      work,
      [&] {
        MakeLargeTree(work);
        WriteFileBytes(work / "Part2" / "Group12" / "bMain12.pas",
                       std::string("unit Main12;\r\nvar Q: TQuery;\0\r\nend.", 35));
      },
      arguments);
  EXPECT_NE(status, 0);
}

}  // namespace
