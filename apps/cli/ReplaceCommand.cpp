// replace: converts the units and forms of a project or a folder, as the
// wizard's Finish would, and prints what it did.
#include <filesystem>
#include <iostream>
#include <string>
#include <unordered_map>

#include "ArgumentChecks.h"
#include "Commands.h"
#include "Platform.h"
#include "RunRecorder.h"
#include "RunReport.h"
#include "UserRules.h"
#include "engine/BackupNames.h"
#include "engine/ObservedReplace.h"
#include "engine/ReplaceJob.h"
#include "ide/HeadlessIde.h"
#include "ide/HostBinding.h"
#include "ide/IDEUtils.h"
#include "product/VRXWizard.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard::cli {

namespace {

struct TReplaceArgs {
  bool Bde = false;
  bool Ibx = false;
  std::string Folder;
  bool SubDirs = false;
  std::string Project;
  std::vector<std::string> Units;
  std::string BackupDir;
  bool NoBackup = false;
  bool NoLog = false;
  bool ViewLog = false;
  bool Quiet = false;
  std::vector<std::string> RuleFiles;
  bool DryRun = false;
  bool Diff = false;
  std::string ReportFile;
  int Jobs = 0;  // 0: one per hardware thread
};

std::string AbsolutePath(const std::string& path) {
  return Utf8Of(std::filesystem::absolute(PathOf(path)).lexically_normal());
}

// The bare names of the project's .pas modules that exist here; warns about the others.
std::vector<std::string> DefaultUnits() {
  std::vector<std::string> units;
  for (int i = 0; i < TIDEUtils::GetProjectModuleCount(); ++i) {
    const std::string name = TIDEUtils::GetProjectModuleFileName(i);
    if (!EndsText(name, ".PAS"))
      continue;
    if (DefaultFileSystem().FileExists(name)) {
      units.push_back(ExtractFileName(name));
    } else {
      std::cerr << "warning: unit \"" << name << "\" of the project was not found; left out\n";
    }
  }
  return units;
}

std::string JoinUnitList(const std::vector<std::string>& units) {
  TStringList list;
  for (const std::string& unit : units)
    list.Add(unit);
  return list.Text();
}

// Fills the options as the wizard's Finish would; returns the base folder.
std::string FillOptions(const TReplaceArgs& args, TReplaceOptions& options) {
  const bool projectMode = !args.Project.empty();
  options.Dest = projectMode ? TReplaceDest::rdProject : TReplaceDest::rdFolder;
  const std::string base =
      projectMode ? ExtractFileDir(AbsolutePath(args.Project)) : AbsolutePath(args.Folder);
  options.Directory = projectMode ? std::string() : base;
  options.IncludeSubDirs = args.SubDirs;
  options.MakeBackup = !args.NoBackup;
  options.BackupDir =
      DisplayPath(ResolveBackupDir(base, args.BackupDir.empty() ? "RBackup" : args.BackupDir));
  options.WriteLog = !args.NoLog;
  options.ViewLog = args.ViewLog;
  options.DryRun = args.DryRun;
  // The report lists what became of every property of a converted object.
  options.RecordAllChanges = !args.ReportFile.empty();
  options.Jobs = args.Jobs;
  if (projectMode)
    options.UnitList = JoinUnitList(args.Units.empty() ? DefaultUnits() : args.Units);
  return base;
}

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

void PrintSummary(const TComponentReplacer& replacer) {
  TDisplayPaths paths;
  TSummaryOutput out;
  out << "Files changed: " << replacer.ChangeCount() << "\n";
  const auto& notConverted = replacer.NotConverted();
  if (!notConverted.empty()) {
    out << "Spots to finish or check by hand: " << notConverted.size() << "\n";
    for (const TNotConvertedObject& object : notConverted) {
      out << "  " << paths.Of(object.File) << ":" << object.Line << ": " << SpotText(object)
          << "\n";
    }
  }
  const auto& skipped = replacer.Skipped();
  if (!skipped.empty()) {
    out << "Files skipped: " << skipped.size() << "\n";
    for (const TSkippedFile& file : skipped)
      out << "  " << paths.Of(file.File) << ": " << file.Reason << "\n";
  }
  const auto& followUps = replacer.FollowUps();
  if (!followUps.empty()) {
    out << "Left to do by hand: " << followUps.size() << "\n";
    ForEachFollowUpLine(
        followUps,
        [&paths](const std::string& file) -> const std::string& { return paths.Of(file); },
        [&out](std::string_view line) { out << "  " << line << "\n"; });
  }
  if (!replacer.LastUndoPath().empty())
    out << "Undo file: " << DisplayPath(replacer.LastUndoPath()) << "\n";
  if (!replacer.LastLogPath().empty())
    out << "Log file: " << DisplayPath(replacer.LastLogPath()) << "\n";
}

bool WriteReport(const std::string& path, const TComponentReplacer& replacer,
                 const TRunRecorder& recorder, const TRunOutcome& outcome) {
  try {
    WriteRunReport(AbsolutePath(path), RunReportJson(replacer, recorder, outcome));
    return true;
  } catch (const std::exception& error) {
    std::cerr << "Cannot write the report: " << error.what() << "\n";
    return false;
  }
}

TComponentReplacer& ChooseReplacer(const TReplaceArgs& args) {
  if (args.Bde && args.Ibx)
    return BothReplacer();
  return args.Bde ? BDEReplacer() : IBXReplacer();
}

int RunReplace(const TReplaceArgs& args) {
  if (!UseRuleFiles(args.RuleFiles))
    return ExitFailure;
  if (args.Project.empty() && !CheckFolderRun(args.Folder, args.SubDirs, args.Quiet))
    return ExitFailure;
  VRXStartup();
  THeadlessIde ide;
  const THostBinding binding(&ide, OpenDocument);
  if (!args.Project.empty() && !ide.OpenProject(AbsolutePath(args.Project), true)) {
    std::cerr << "Cannot open project \"" << DisplayPath(args.Project) << "\".\n";
    return ExitFailure;
  }
  const std::string base = FillOptions(args, VRXOptions());
  TComponentReplacer& replacer = ChooseReplacer(args);
  TRunRecorder recorder(!args.Quiet, args.Diff, base);
  TRunOutcome outcome;
  outcome.From = args.Bde && args.Ibx ? "BDE+IBX" : args.Bde ? "BDE" : "IBX";
  if (!args.Project.empty())
    outcome.Project = AbsolutePath(args.Project);
  try {
    outcome.Success = ReplaceObserved(replacer, recorder);
  } catch (const std::exception& error) {
    outcome.Error = error.what();
  }
  if (!args.ReportFile.empty() && !WriteReport(args.ReportFile, replacer, recorder, outcome))
    return ExitFailure;
  if (!outcome.Error.empty()) {
    std::cerr << "Replace failed.\n" << outcome.Error << "\n";
    return ExitFailure;
  }
  if (args.Diff)
    std::cout << recorder.DiffText(ColourWanted());
  if (!args.Quiet)
    PrintSummary(replacer);
  if (!outcome.Success) {
    std::cerr << "Replace failed.\n";
    return ExitFailure;
  }
  if (args.DryRun)
    std::cout << "Dry run: no file was changed.\n";
  std::cout << "Replace procedure was performed sucessfully.\n";
  return ExitSuccess;
}

std::function<int()> DeclareReplace(CLI::App& app) {
  auto args = std::make_shared<TReplaceArgs>();
  // Both flags together convert a mixed application in one run.
  auto* direction =
      app.add_option_group("direction", "What to convert from (one or both)")->require_option(1, 2);
  direction->add_flag("--bde", args->Bde,
                      "Replace BDE components (TDatabase, TQuery, TTable, ...)");
  direction->add_flag("--ibx", args->Ibx,
                      "Replace InterBase Express components (TIBDatabase, ...)");
  auto* source = app.add_option_group("source", "Which files to convert")->require_option(1);
  auto* folder = source->add_option("--folder", args->Folder, "Convert every unit of a folder")
                     ->check(ExistingFolderValidator());
  auto* project =
      source->add_option("--project", args->Project, "Convert the units of a project (.dpr, .dpk)")
          ->check(ExistingFileValidator())
          ->check(ProjectFileValidator());
  app.add_flag("--subdirs", args->SubDirs, "With --folder: also convert the subfolders")
      ->needs(folder);
  app.add_option("--units", args->Units,
                 "With --project: the units to convert, as bare file names "
                 "(default: every .pas unit of the project)")
      ->delimiter(',')
      ->needs(project);
  auto* backupDir = app.add_option("--backup-dir", args->BackupDir,
                                   "Backup folder (default: RBackup below the project's folder or "
                                   "the folder; a relative folder is taken below it)");
  app.add_flag("--no-backup", args->NoBackup, "Keep no backups and write no undo file")
      ->excludes(backupDir);
  app.add_flag("--no-log", args->NoLog, "Write no log file (Wiz_Log.txt)");
  app.add_flag("--view-log", args->ViewLog, "Open the log file when the run is done");
  app.add_flag("--dry-run", args->DryRun,
               "Convert into a temporary folder only and show what would change; write nothing "
               "in the tree (no originals, backups, undo file or log)");
  app.add_flag("--diff", args->Diff,
               "Print a unified diff of every changed file (binary forms as text)");
  app.add_option("--report", args->ReportFile,
                 "Write a JSON report of the run to this file (see docs/report.md)");
  app.add_option("--jobs", args->Jobs,
                 "Convert this many files at once (default: one per hardware thread; 1: one "
                 "after the other); the result is the same whatever the number")
      ->check(CLI::PositiveNumber);
  app.add_flag("-q,--quiet", args->Quiet, "Print only errors, warnings and the final line");
  app.add_option("--rules", args->RuleFiles,
                 "A rule file over the shipped rules (repeatable; see 'migwizard rules')")
      ->check(ExistingFileValidator());
  return [args] { return RunReplace(*args); };
}

}  // namespace

TCommand ReplaceCommand() {
  return {"replace",
          "Convert the units and forms of a project or folder; originals are replaced only when "
          "every file was converted, with backups and an undo file.",
          DeclareReplace};
}

}  // namespace migwizard::cli
