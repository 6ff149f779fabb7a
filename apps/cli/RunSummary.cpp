#include "RunSummary.h"

#include <iostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ArgumentChecks.h"
#include "engine/FollowUpGroups.h"
#include "forms/FormFile.h"

namespace migwizard::cli {

namespace {

// Paths as the summary shows them, each worked out once: a large run names
// the same few files in tens of thousands of lines.
// Lines about one file mostly come in a row, so the last one is kept at hand.
class TDisplayPaths {
 public:
  const std::string& Of(const std::string& path) {
    if (FLast != nullptr && FLast->first == path)
      return FLast->second;
    auto [known, added] = FShown.try_emplace(path);
    if (added)
      known->second = DisplayPath(path);
    FLast = &*known;
    return known->second;
  }

 private:
  std::unordered_map<std::string, std::string> FShown;
  const std::pair<const std::string, std::string>* FLast = nullptr;
};

// Standard output in large pieces: a large run's summary has tens of
// thousands of lines, and a stream write per piece costs more than the rest
// of printing them.
class TSummaryOutput {
 public:
  TSummaryOutput() { FText.reserve(ChunkSize + ChunkSize / 4); }
  TSummaryOutput(const TSummaryOutput&) = delete;
  TSummaryOutput& operator=(const TSummaryOutput&) = delete;
  ~TSummaryOutput() { Flush(); }

  TSummaryOutput& operator<<(std::string_view text) {
    FText += text;
    if (FText.size() >= ChunkSize)
      Flush();
    return *this;
  }
  TSummaryOutput& operator<<(std::size_t number) { return *this << std::to_string(number); }
  TSummaryOutput& operator<<(int number) { return *this << std::to_string(number); }

 private:
  static constexpr std::size_t ChunkSize = 64 * 1024;

  void Flush() {
    std::cout.write(FText.data(), static_cast<std::streamsize>(FText.size()));
    FText.clear();
  }

  std::string FText;
};

void PrintFiles(TSummaryOutput& out, TDisplayPaths& paths, std::string_view title,
                const std::vector<TSkippedFile>& files) {
  if (files.empty())
    return;
  out << title << files.size() << "\n";
  for (const TSkippedFile& file : files)
    out << "  " << paths.Of(file.File) << ": " << file.Reason << "\n";
}

}  // namespace

void PrintSummary(const TReportedRun& run, const std::string& baseFolder) {
  TDisplayPaths paths;
  TSummaryOutput out;
  out << "Files changed: " << run.Result.ChangeCount << "\n";
  if (run.Request.Options.RenamePropertiesInCode)
    out << "Properties renamed in code: " << run.Result.CodeRenames.size() << "\n";
  const auto& notConverted = run.Result.NotConverted;
  if (!notConverted.empty()) {
    out << "Spots to finish or check by hand: " << notConverted.size() << "\n";
    for (const TNotConvertedObject& object : notConverted) {
      out << "  " << paths.Of(object.File) << ":" << object.Line << ": " << SpotText(object)
          << "\n";
    }
  }
  PrintFiles(out, paths, "Files skipped: ", run.Result.Skipped);
  PrintFiles(out, paths, "Files left out (--exclude): ", run.Result.Excluded);
  PrintFiles(out, paths, "Damaged files left as they are (--skip-damaged): ", run.Result.Damaged);
  const std::vector<TFollowUpPlaces> groups = GroupFollowUpPlaces(run.Result.FollowUps);
  if (!groups.empty()) {
    TShownPaths shown(baseFolder);
    out << "Left to do by hand: " << PlaceCount(groups) << "\n";
    ForEachGroupLine(
        groups, [&shown](const std::string& file) -> const std::string& { return shown.Of(file); },
        [&out](std::string_view line) { out << "  " << line << "\n"; });
  }
  if (!run.Result.UndoPath.empty())
    out << "Undo file: " << DisplayPath(run.Result.UndoPath) << "\n";
  if (!run.Result.ChecklistPath.empty())
    out << "Checklist: " << DisplayPath(run.Result.ChecklistPath) << "\n";
  if (!run.Result.LogPath.empty())
    out << "Log file: " << DisplayPath(run.Result.LogPath) << "\n";
}

}  // namespace migwizard::cli
