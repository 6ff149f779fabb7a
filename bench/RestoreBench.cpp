// Speed of a restore from an undo file of 5,000 and 20,000 entries (each
// original checked against the record of what the run wrote, then replaced
// through a temporary file), against plain copying of the same backups over
// the same originals (the baseline, in the same run) and against the safe
// copy alone (ReplaceFileAtomically). Two backup sets with different content
// take turns, so that every iteration really replaces every original.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/BackupRestore.h"
#include "engine/Restore.h"
#include "engine/WrittenFiles.h"
#include "rtl/AtomicFile.h"

namespace {

using namespace migwizard;
namespace fs = std::filesystem;

// A converted tree of `count` units and two backup folders, each with its
// undo file and its record; restoring one set leaves the originals holding
// what the other set's record describes.
class TRestoreTree {
 public:
  explicit TRestoreTree(int count) {
    std::string pattern = (fs::temp_directory_path() / "restore-bench-XXXXXX").string();
    FRoot = mkdtemp(pattern.data());
    for (int set = 0; set < 2; ++set)
      Write(set, count);
  }
  ~TRestoreTree() { fs::remove_all(FRoot); }
  TRestoreTree(const TRestoreTree&) = delete;
  TRestoreTree& operator=(const TRestoreTree&) = delete;

  const std::string& UndoFile(int set) const { return FUndoFiles[set]; }
  const std::vector<std::pair<std::string, std::string>>& Pairs(int set) const {
    return FPairs[set];
  }

 private:
  static std::string Content(int set, int index) {
    std::string text =
        "unit Unit" + std::to_string(index) + "; { set " + std::to_string(set) + " }\r\n";
    while (text.size() < 1024)
      text += "  Query" + std::to_string(text.size()) + ": TQuery;\r\n";
    return text;
  }

  void Write(int set, int count) {
    const fs::path backups = FRoot / ("RBackup" + std::to_string(set));
    std::string undo;
    std::vector<TWrittenFile> written;
    for (int i = 0; i < count; ++i) {
      const std::string folder = "d" + std::to_string(i / 100);
      const std::string name = "Unit" + std::to_string(i);
      const fs::path original = FRoot / "src" / folder / (name + ".pas");
      const fs::path backup = backups / folder / (name + ".~pas");
      fs::create_directories(original.parent_path());
      fs::create_directories(backup.parent_path());
      WriteBytes(backup, Content(set, i));
      WriteBytes(original, Content(1 - set, i));
      undo += original.string() + "=" + backup.string() + "\r\n";
      written.push_back(DescribeWrittenFile(original.string(), Content(1 - set, i)));
      FPairs[set].emplace_back(backup.string(), original.string());
    }
    FUndoFiles[set] = (backups / UndoFileName).string();
    WriteBytes(FUndoFiles[set], undo);
    SaveWrittenFiles(DefaultFileSystem(), FUndoFiles[set], written);
  }

  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    DefaultFileSystem().WriteFile(path.string(), bytes);
  }

  fs::path FRoot;
  std::string FUndoFiles[2];
  std::vector<std::pair<std::string, std::string>> FPairs[2];
};

TRestoreTree& Tree(int count) {
  static std::map<int, std::unique_ptr<TRestoreTree>> trees;
  auto& tree = trees[count];
  if (!tree)
    tree = std::make_unique<TRestoreTree>(count);
  return *tree;
}

void BM_PlainCopy(benchmark::State& state) {
  TRestoreTree& tree = Tree(static_cast<int>(state.range(0)));
  int set = 0;
  for (auto _ : state) {
    for (const auto& [backup, original] : tree.Pairs(set))
      fs::copy_file(backup, original, fs::copy_options::overwrite_existing);
    set = 1 - set;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SafeCopy(benchmark::State& state) {
  TRestoreTree& tree = Tree(static_cast<int>(state.range(0)));
  int set = 0;
  for (auto _ : state) {
    for (const auto& [backup, original] : tree.Pairs(set))
      benchmark::DoNotOptimize(ReplaceFileAtomically(DefaultFileSystem(), backup, original));
    set = 1 - set;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Restore(benchmark::State& state) {
  TRestoreTree& tree = Tree(static_cast<int>(state.range(0)));
  int set = 0;
  for (auto _ : state) {
    TStringList lines;
    const TRestoreResult result =
        RestoreUndoFile(DefaultFileSystem(), tree.UndoFile(set), lines, false);
    if (!result.Succeeded() || result.Restored != state.range(0))
      state.SkipWithError("the restore left files");
    set = 1 - set;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PlainCopy)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeCopy)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
