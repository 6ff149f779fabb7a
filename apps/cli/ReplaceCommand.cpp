// replace: converts the units and forms of a project or a folder, as the
// wizard's Finish would, and prints what it did.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "ArgumentChecks.h"
#include "CommandLineWords.h"
#include "Commands.h"
#include "Platform.h"
#include "RunRecorder.h"
#include "RunReport.h"
#include "RunSummary.h"
#include "UnitChoice.h"
#include "UserRules.h"
#include "engine/BackupNames.h"
#include "engine/Replace.h"
#include "engine/ReplaceErrors.h"
#include "ide/CurrentProject.h"
#include "ide/HeadlessIde.h"
#include "product/Product.h"
#include "report/RunPage.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard::cli {

namespace {

struct TReplaceArgs {
  // The families to convert from: --from's names, then --bde's and --ibx's.
  std::vector<std::string> From;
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
  std::vector<std::string> Exclude;
  bool SkipDamaged = false;
  bool RenamePropertiesInCode = false;
};

const char* const TextSkipDamagedHint =
    "Nothing was changed. --skip-damaged converts the other files and leaves this one, and the "
    "unit or form paired with it, as they are.";
const char* const TextConvertedAnyway =
    "The tree was converted (the undo file above undoes it); only the report is missing.";

std::string AbsolutePath(const std::string& path) {
  return Utf8Of(std::filesystem::absolute(PathOf(path)).lexically_normal());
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
  // The JSON report lists what became of every property of a converted
  // object; the HTML page does not, and a run for it keeps only what the
  // follow-ups read.
  options.RecordAllChanges = !args.ReportFile.empty() && !IsHtmlReportPath(args.ReportFile);
  // Only a report reads the objects converted and the units' additions one
  // by one, and it takes them as the run hands them over: the result does
  // not hold them. The summary counts the objects.
  options.RecordRunDetails = !args.ReportFile.empty();
  options.HoldRunDetails = args.ReportFile.empty();
  options.Jobs = args.Jobs;
  options.Exclude = args.Exclude;
  options.SkipDamaged = args.SkipDamaged;
  options.RenamePropertiesInCode = args.RenamePropertiesInCode;
  return base;
}

// What the report gathers as the run goes: the JSON document's lists, or
// the HTML page's diffs and objects converted per class.
struct TReportGathering {
  std::unique_ptr<TReportSpool> Document;
  std::unique_ptr<TDiffSpool> PageDiffs;
  std::unique_ptr<TConvertedTally> PageConverted;

  TReportParts Parts() const { return {Document.get(), PageDiffs.get(), PageConverted.get()}; }
};

TReportGathering GatheringFor(const std::string& reportFile) {
  TReportGathering gathering;
  if (IsHtmlReportPath(reportFile)) {
    gathering.PageDiffs = std::make_unique<TDiffSpool>();
    gathering.PageConverted = std::make_unique<TConvertedTally>();
  } else if (!reportFile.empty()) {
    gathering.Document = std::make_unique<TReportSpool>();
  }
  return gathering;
}

// The JSON document, or the HTML page for a path ending in .html, with
// what the recorder gathered in `gathering`.
bool WriteReport(const std::string& path, const TReportedRun& run, const TRunRecorder& recorder,
                 const TRunOutcome& outcome, const TReportGathering& gathering,
                 const std::string& base) {
  try {
    if (gathering.PageDiffs != nullptr)
      WriteRunPage(AbsolutePath(path), run, outcome, base,
                   {*gathering.PageDiffs, *gathering.PageConverted});
    else
      WriteRunReport(AbsolutePath(path), run, recorder, *gathering.Document, outcome);
    return true;
  } catch (const std::exception& error) {
    std::cerr << "Cannot write the report: " << error.what() << "\n";
    return false;
  }
}

// The names the run was given: --from's, and the families --bde and --ibx
// stand for.
std::vector<std::string> FamilyNames(const TReplaceArgs& args) {
  std::vector<std::string> names = args.From;
  if (args.Bde)
    names.emplace_back("bde");
  if (args.Ibx)
    names.emplace_back("ibx");
  return names;
}

// The families named, under the rules in force; an unknown name is told
// with the families there are.
std::optional<TFamilyChoice> ChooseFamilies(const TRuleSet& rules, const TReplaceArgs& args) {
  try {
    return ChooseFamilies(rules, FamilyNames(args));
  } catch (const EUnknownFamily& error) {
    std::cerr << "--from: " << error.what() << "\n";
    return std::nullopt;
  }
}

std::string SignalName(int signal) {
  return signal == SIGTERM ? "SIGTERM" : "SIGINT";
}

// What ended the run as the outcome's error; a damaged file's error names
// the option that passes over it.
void NoteFailure(const TRunResult& result, TRunOutcome& outcome) {
  try {
    RethrowFailure(result);
  } catch (const EDamagedFile& error) {
    outcome.Error = std::string(error.what()) + "\n" + TextSkipDamagedHint;
  } catch (const std::exception& error) {
    outcome.Error = InCommandLineWords(error.what());
  }
}

// A run that failed or was stopped: what happened, and the exit status.
int ReportFailure(const TRunOutcome& outcome) {
  if (const int signal = StopSignal()) {
    std::cerr << "Stopped by " << SignalName(signal) << ".\n" << outcome.Error << "\n";
    return 128 + signal;
  }
  std::cerr << "Replace failed.\n" << outcome.Error << "\n";
  return ExitFailure;
}

void PrintWarnings(const TRunResult& result) {
  for (const std::string& warning : result.Warnings)
    std::cerr << "warning: " << InCommandLineWords(warning) << "\n";
}

// The last line: what the run did, or would have done.
void PrintLastLine(const TReplaceArgs& args, const TRunResult& result) {
  const int count = result.ChangeCount;
  if (args.DryRun)
    std::cout << "Dry run: no file was changed. " << count << (count == 1 ? " file" : " files")
              << " would change.\n";
  else
    std::cout << TextReplacePerformed << "\n";
}

// The request of the run: the options as the wizard's Finish would fill
// them and, for a project run, the project's files and the chosen units.
// Returns false when the project cannot be opened.
bool MakeRequest(const TReplaceArgs& args, TReplaceRequest& request, std::string& base) {
  base = FillOptions(args, request.Options);
  if (args.Project.empty())
    return true;
  THeadlessIde ide;
  if (!ide.OpenProject(AbsolutePath(args.Project), true)) {
    std::cerr << "Cannot open project \"" << DisplayPath(args.Project) << "\".\n";
    return false;
  }
  IProjectGroup* group = ide.ProjectGroup();
  request.Project = ProjectFilesOf(group != nullptr ? group->ActiveProject() : nullptr);
  request.Units = ChosenUnits(request.Project, args.Units, base);
  return true;
}

int RunReplace(const TReplaceArgs& args) {
  TProduct product;
  if (!UseRuleFiles(product, args.RuleFiles))
    return ExitFailure;
  const std::optional<TFamilyChoice> families = ChooseFamilies(product.Rules(), args);
  if (!families)
    return ExitUsage;
  if (args.Project.empty() && !CheckFolderRun(args.Folder, args.SubDirs, args.Quiet))
    return ExitFailure;
  if (!args.ReportFile.empty() && !CheckReportPath(AbsolutePath(args.ReportFile)))
    return ExitFailure;
  TReplaceRequest request{TReplaceOptions(ProductSourceName()), {}, {}};
  std::string base;
  if (!MakeRequest(args, request, base))
    return ExitFailure;
  const TComponentReplacer& replacer = product.FamilyReplacer(*families);
  const TReportGathering gathering = GatheringFor(args.ReportFile);
  TRunRecorder recorder(!args.Quiet, args.Diff, base, gathering.Parts());
  TRunOutcome outcome;
  outcome.From = ChoiceLabel(product.Rules(), *families);
  if (!args.Project.empty())
    outcome.Project = AbsolutePath(args.Project);
  CatchStopSignals();
  const TRunResult result = Replace(replacer, request, &recorder);
  outcome.Success = result.Succeeded;
  NoteFailure(result, outcome);
  if (!result.Failure && request.Options.ViewLog && !result.LogPath.empty())
    OpenDocument(result.LogPath);
  const TReportedRun run{request, result};
  const bool reported = args.ReportFile.empty() ||
                        WriteReport(args.ReportFile, run, recorder, outcome, gathering, base);
  if (!outcome.Error.empty())
    return ReportFailure(outcome);
  if (args.Diff)
    std::cout << recorder.DiffText(ColourWanted());
  if (!args.Quiet)
    PrintSummary(run, base);
  PrintWarnings(result);
  if (!outcome.Success) {
    std::cerr << "Replace failed.\n";
    return ExitFailure;
  }
  if (!reported) {
    std::cerr << (args.DryRun ? "Dry run: no file was changed." : TextConvertedAnyway) << "\n";
    return ExitFailure;
  }
  PrintLastLine(args, result);
  // A stop that came too late to stop anything: the run is whole.
  if (const int signal = StopSignal()) {
    std::cerr << SignalName(signal) << " came after the run had finished; it was not stopped.\n";
    return 128 + signal;
  }
  return ExitSuccess;
}

std::function<int()> DeclareReplace(CLI::App& app) {
  auto args = std::make_shared<TReplaceArgs>();
  // Several families convert a mixed application in one run.
  auto* direction = app.add_option_group("direction", "What to convert from (one family or more)")
                        ->require_option(1, 0);
  direction
      ->add_option("--from", args->From,
                   "Replace the components of this family of the rules: bde, ibx, or one a rule "
                   "file declares ('rules show' lists them), letters in any case (repeatable)")
      ->allow_extra_args(false);
  direction->add_flag("--bde", args->Bde,
                      "Replace BDE components (TDatabase, TQuery, TTable, ...): --from bde");
  direction->add_flag("--ibx", args->Ibx,
                      "Replace InterBase Express components (TIBDatabase, ...): --from ibx");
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
                 "With --project: the units to convert, named as the project file names them: "
                 "unit name (Main), file name (Main.pas) or path (Forms/Orders.pas), letters in "
                 "any case (default: every .pas unit of the project; a unit whose file is "
                 "missing is left out with a warning)")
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
               "Print a unified diff of every changed file; a binary form is shown as its "
               "text, which patch cannot apply to the binary file");
  app.add_option("--report", args->ReportFile,
                 "Write a report of the run to this file: a JSON document, or for a name "
                 "ending in .html a page to read in a browser, with every changed file's diff "
                 "(see docs/report.md)");
  app.add_option("--jobs", args->Jobs,
                 "Convert this many files at once (default: one per hardware thread; 1: one "
                 "after the other); the result is the same whatever the number")
      ->check(JobsValidator());
  app.add_option("--exclude", args->Exclude,
                 "Leave out the files and folders whose path below the folder (or the "
                 "project's folder) matches this glob: * and ? within a name, ** across "
                 "folders, letters in any case; a form left out leaves its unit out too "
                 "(repeatable)")
      ->allow_extra_args(false);
  app.add_flag("--skip-damaged", args->SkipDamaged,
               "Convert everything else when a file cannot be read as text or form, and leave it "
               "and the unit or form paired with it as they are, listed with the reason");
  app.add_flag("--rename-properties-in-code", args->RenamePropertiesInCode,
               "Also rename, in unit code, the properties the forms rename (Query1.Database "
               "becomes Query1.Connection) where the object's class is known; the uses left as "
               "they are join the follow-up list");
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
