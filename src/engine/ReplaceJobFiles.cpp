// The replace job's conversion of its file list into the temporary folder:
// the units, the alias pass (ReplaceJobAliases.cpp), and the form files.
// Each pass works its files on the run's threads, every thread with a form
// parser of its own, and takes the files' outcomes (log lines, lists,
// progress events, checks) in list order on the job's thread, so that a run
// on several threads writes and reports exactly what a run on one does.
#include <exception>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "engine/FileDiff.h"
#include "engine/ReplaceJob.h"
#include "engine/SourceChecks.h"
#include "engine/WrittenFiles.h"
#include "forms/FormFile.h"
#include "rtl/Encoding.h"
#include "rtl/OrderedWork.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextProcessingFile = "Processing file: %s";
const char* const TextSkipped = "Skipped: %s text is not supported";

}  // namespace

int TReplaceJob::Threads() const {
  return FOptions.Jobs > 0 ? FOptions.Jobs : HardwareThreads();
}

// The file loop, in three passes: the units of the list, which append the
// form files they name; the alias pass (ReplaceJobAliases.cpp: which
// TDatabase object defines which database alias); and the form files,
// converted with the aliases known.
void TReplaceJob::ConvertFiles() {
  // The tree's folders do not change while the files convert into the
  // temporary folder: each is listed once, however many forms it holds.
  TFolderListings listings;
  FListings = &listings;
  TScopeExit forgetListings([this] { FListings = nullptr; });
  FRun.Aliases.Clear();
  FFormParsers.clear();
  FFormParsers.resize(static_cast<std::size_t>(Threads()));
  const int unitCount = FUnits.Count();
  ReportPhase(TJobPhase::jpUnits, unitCount);
  ConvertRange(0, unitCount);
  if (FUnits.Count() == unitCount)
    return;
  CollectAliases(AliasSources(unitCount));
  ReportPhase(TJobPhase::jpForms, FUnits.Count() - unitCount);
  ConvertRange(unitCount, FUnits.Count());
}

// Converts the files [from, to) of the list. A file that lies outside the
// converted folder ends the run at its turn.
void TReplaceJob::ConvertRange(int from, int to) {
  std::vector<std::string> names;
  std::vector<std::string> rels;
  std::exception_ptr outside;
  for (int i = from; i < to && !outside; ++i) {
    try {
      rels.push_back(IsFolderMode() ? RelativeName(FUnits[i]) : std::string());
    } catch (...) {
      outside = std::current_exception();
      break;
    }
    names.push_back(FUnits[i]);
    if (IsFolderMode())
      CreateOutputFolder(rels.back());
  }
  // A form that two directives name is converted twice into one output:
  // never at the same time.
  const bool repeated =
      std::unordered_set<std::string>(names.begin(), names.end()).size() < names.size();
  ProduceInOrder<TFileWork>(
      static_cast<int>(names.size()), repeated ? 1 : Threads(),
      [&](int worker, int k) { return ConvertInWorker(worker, names[k], rels[k]); },
      [&](int k, TFileWork& work) { TakeFileWork(from + k, rels[k], work); });
  if (outside)
    std::rethrow_exception(outside);
}

std::vector<std::string> TReplaceJob::FolderLevels(const std::string& base,
                                                   const std::string& relFolder) {
  std::vector<std::string> levels;
  std::string folder = base;
  std::size_t start = 0;
  for (std::size_t end = relFolder.find(PathDelim()); end != std::string::npos;
       start = end + 1, end = relFolder.find(PathDelim(), start)) {
    folder = JoinPath(folder, relFolder.substr(start, end - start));
    levels.push_back(folder);
  }
  return levels;
}

// Makes the folder of a file's output below the temporary folder, which
// exists: each level once in a run, however many files it holds.
void TReplaceJob::CreateOutputFolder(const std::string& rel) {
  for (const std::string& folder : FolderLevels(FTempDir, ExtractFilePath(rel))) {
    if (FOutputFolders.insert(folder).second)
      FFileSystem.CreateFolder(folder);
  }
}

void TReplaceJob::ReportPhase(TJobPhase phase, int total) {
  if (FProgress != nullptr)
    FProgress->PhaseStarted(phase, total);
}

// One file's conversion and its follow-ups, on a worker thread: it reads
// only the job's configuration and writes only the file's own output.
TReplaceJob::TFileWork TReplaceJob::ConvertInWorker(int worker, const std::string& name,
                                                    const std::string& rel) {
  TFileWork work;
  std::unique_ptr<TFormParser>& parser = FFormParsers[static_cast<std::size_t>(worker)];
  try {
    if (parser == nullptr) {
      parser = FReplacer.NewFormParser(&FRun.Aliases);
      parser->SetRecordAllChanges(FOptions.RecordAllChanges);
    }
    work.Identity = FFileSystem.IdentityOf(name);
    ProcessFile(name, OutputFolder(rel), *parser, work.Outcome, work.ReadAs);
  } catch (...) {
    work.Error = std::current_exception();
    return work;
  }
  // A changed file's output is written once, here, from the bytes the
  // conversion built, which also serve its check.
  std::string outputBytes;
  if (work.Outcome.Changed) {
    outputBytes = std::move(work.Outcome.Output);
    try {
      FFileSystem.WriteOutputFile(JoinPath(OutputFolder(rel), ExtractFileName(name)), outputBytes,
                                  FOutputsMoveBack && !FOptions.DryRun);
    } catch (...) {
      work.Error = std::current_exception();
      return work;
    }
    try {
      work.Check = CheckOutput(name, outputBytes);
    } catch (...) {
      work.Check.Error = std::current_exception();
    }
  }
  try {
    // A unit's follow-ups come with its conversion (UnitFindings.h).
    if (!IsUnitFile(name))
      work.FollowUps = DroppedPropertyFollowUps(work.Outcome.Converted, work.Outcome.NotConverted);
  } catch (...) {
    work.FollowUpError = std::current_exception();
  }
  return work;
}

// A converted form is read back as the IDE will load it; the restore record
// gets the size and digest of every output of a run that keeps backups.
TReplaceJob::TOutputCheck TReplaceJob::CheckOutput(const std::string& name,
                                                   const std::string& bytes) const {
  TOutputCheck check;
  if (!IsUnitFile(name))
    check.ReadBack = ReadBackForm(FFileSystem, bytes, name);
  if (FOptions.MakeBackup && !FOptions.DryRun)
    check.Written = DescribeWrittenFile(name, bytes);
  return check;
}

// Takes one file's work into the run, on the job's thread, in list order:
// the observer is asked and told, and the checks run, exactly as when the
// file is converted there and then.
void TReplaceJob::TakeFileWork(int index, const std::string& rel, TFileWork& work) {
  CheckCancelled();
  const std::string name = FUnits[index];
  if (FProgress != nullptr)
    FProgress->FileStarted(index, FUnits.Count(), name);
  const int countBefore = FUnits.Count();
  NotePairs(name, work.Outcome.FormFiles);
  ExcludeForms(work.Outcome.FormFiles);
  FRun.Take(work.Outcome);
  if (!IsFolderMode() && IsUnitFile(name))
    FFormsOfUnit[name] = work.Outcome.FormFiles;
  if (work.Error && !TakeDamaged(name, work.Error))
    std::rethrow_exception(work.Error);
  if (work.Error) {
    if (FProgress != nullptr)
      FProgress->FileConverted(name, std::string(), work.Outcome.Marks);
    return;
  }
  CheckUniqueNames(countBefore);
  const bool changed = work.Outcome.Changed;
  const std::string output =
      changed ? JoinPath(OutputFolder(rel), ExtractFileName(name)) : std::string();
  if (changed)
    NoteChangedFile(name, rel, work);
  if (work.FollowUpError)
    std::rethrow_exception(work.FollowUpError);
  FRun.FollowUps.insert(FRun.FollowUps.end(), std::make_move_iterator(work.FollowUps.begin()),
                        std::make_move_iterator(work.FollowUps.end()));
  if (FProgress != nullptr)
    FProgress->FileConverted(name, output, work.Outcome.Marks);
}

void TReplaceJob::ProcessFile(const std::string& fileName, const std::string& outDir,
                              TFormParser& parser, TFileOutcome& outcome,
                              TWrittenFile& original) const {
  outcome.LogLines.push_back(FormatText(TextProcessingFile, {fileName}));
  std::string bytes = FFileSystem.ReadFile(fileName);
  if (FOptions.MakeBackup && !FOptions.DryRun)
    original = DescribeWrittenFile(fileName, bytes);
  if (SkipUnsupported(fileName, bytes, outcome))
    return;
  outcome.Marks.Read = true;
  const std::string outPath = JoinPath(outDir, ExtractFileName(fileName));
  if (IsUnitFile(fileName)) {
    TEncoding enc;
    std::string text;
    AsDamaged([&] {
      ReadTextFileInPlace(std::move(bytes), enc, text, fileName);
      std::string().swap(bytes);  // what UTF-16 text was decoded from
      CheckNoNul(text, enc, fileName);
    });
    outcome.Marks.Encoding = enc;
    FReplacer.ConvertUnitText(text, fileName, enc, outcome,
                              {FOptions.RenamePropertiesInCode, FListings});
  } else {
    // The file's bytes are not needed once they are text (a text form's
    // become its text): a large binary form is not held three times over.
    TFormFileContent form = AsDamaged([&] {
      TFormFileContent content = ReadFormFileInPlace(std::move(bytes), fileName);
      CheckNoNul(content.Text, content.Enc, fileName);
      return content;
    });
    std::string().swap(bytes);
    outcome.Marks.Encoding = form.Enc;
    outcome.Marks.BinaryForm = form.IsBinary;
    FReplacer.ConvertFormText(std::move(form.Text), outPath, form.Enc, form.IsBinary, form.RCData,
                              parser, outcome);
    // The objects converted or left for finishing by hand are reported with
    // their form file.
    for (TNotConvertedObject& object : outcome.NotConverted)
      object.File = fileName;
    for (TConvertedObject& object : outcome.Converted)
      object.File = fileName;
  }
}

// A file in an encoding the conversion cannot read is listed as skipped,
// never converted as if it were 8-bit text.
bool TReplaceJob::SkipUnsupported(const std::string& fileName, const std::string& bytes,
                                  TFileOutcome& outcome) const {
  const std::string encoding = UnsupportedEncoding(bytes);
  if (encoding.empty())
    return false;
  outcome.LogLines.push_back(FormatText(TextSkipped, {encoding}));
  outcome.Skipped.push_back({fileName, encoding + " text is not supported"});
  return true;
}

}  // namespace migwizard
