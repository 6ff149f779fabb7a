#include "engine/FileConversion.h"

#include <iterator>
#include <utility>

#include "engine/FileDiff.h"
#include "engine/FolderLevels.h"
#include "engine/FollowUps.h"
#include "engine/FormConversion.h"
#include "engine/ReplaceErrors.h"
#include "engine/RunProgress.h"
#include "engine/SourceChecks.h"
#include "engine/WrittenFiles.h"
#include "forms/FormFile.h"
#include "rtl/Encoding.h"
#include "rtl/OrderedWork.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"
#include "units/UnitRewriter.h"

namespace migwizard {

namespace {

const char* const TextProcessingFile = "Processing file: %s";
const char* const TextSkipped = "Skipped: %s text is not supported";
const char* const TextOutsideFolder = "File \"%s\" lies outside the folder \"%s\".";

}  // namespace

TFileConversion::TFileConversion(const TComponentReplacer& replacer, const TReplaceRequest& request,
                                 TReplaceRun& run, TFileList& list, TLeftOutFiles& leftOut,
                                 TProgressObserver* progress, std::string tempDir,
                                 bool outputsMoveBack)
    : FReplacer(replacer),
      FRequest(request),
      FOptions(request.Options),
      FFileSystem(replacer.FileSystem()),
      FRun(run),
      FUnits(run.Units),
      FList(list),
      FLeftOut(leftOut),
      FProgress(progress),
      FTempDir(std::move(tempDir)),
      FOutputsMoveBack(outputsMoveBack) {}

std::vector<TChangedFile> TFileConversion::Run() {
  ConvertFiles();
  FLeftOut.LeavePairsOut(FChanged);
  return FChanged.Take();
}

bool TFileConversion::IsFolderMode() const {
  return FOptions.Dest == TReplaceDest::rdFolder;
}

int TFileConversion::Threads() const {
  return FOptions.Jobs > 0 ? FOptions.Jobs : HardwareThreads();
}

void TFileConversion::ConvertFiles() {
  // The tree's folders do not change while the files convert into the
  // temporary folder: each is listed once, however many forms it holds.
  TFolderListings listings;
  FListings = &listings;
  TScopeExit forgetListings([this] { FListings = nullptr; });
  FRun.Aliases.Clear();
  FFormParsers.clear();
  FFormParsers.resize(static_cast<std::size_t>(Threads()));
  const int unitCount = FUnits.Count();
  ReportPhase(FProgress, TJobPhase::jpUnits, unitCount);
  ConvertRange(0, unitCount);
  if (FUnits.Count() == unitCount)
    return;
  TAliasPass(FFileSystem, FRun.Log, FRun.Aliases, FOptions.SkipDamaged, Threads(), FListings)
      .Collect(AliasSources(unitCount));
  ReportPhase(FProgress, TJobPhase::jpForms, FUnits.Count() - unitCount);
  ConvertRange(unitCount, FUnits.Count());
}

std::vector<TAliasPass::TSource> TFileConversion::AliasSources(int unitCount) const {
  std::vector<TAliasPass::TSource> sources;
  if (IsFolderMode()) {
    for (int i = unitCount; i < FUnits.Count(); ++i)
      sources.push_back({{FUnits[i]}, std::string()});
    return sources;
  }
  for (const std::string& unit : FRequest.Project.Modules) {
    if (!EndsText(unit, ".PAS"))
      continue;
    const auto converted = FFormsOfUnit.find(unit);
    if (converted != FFormsOfUnit.end())
      sources.push_back({converted->second, std::string()});
    else
      sources.push_back({{}, unit});
  }
  return sources;
}

// Converts the files [from, to) of the list. A file that lies outside the
// converted folder ends the run at its turn.
void TFileConversion::ConvertRange(int from, int to) {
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

// Makes the folder of a file's output below the temporary folder, which
// exists: each level once in a run, however many files it holds.
void TFileConversion::CreateOutputFolder(const std::string& rel) {
  for (const std::string& folder : FolderLevels(FTempDir, ExtractFilePath(rel))) {
    if (FOutputFolders.insert(folder).second)
      FFileSystem.CreateFolder(folder);
  }
}

// One file's conversion and its follow-ups, on a worker thread: it reads
// only the run's configuration and writes only the file's own output.
TFileConversion::TFileWork TFileConversion::ConvertInWorker(int worker, const std::string& name,
                                                            const std::string& rel) {
  TFileWork work;
  std::unique_ptr<TFormParser>& parser = FFormParsers[static_cast<std::size_t>(worker)];
  try {
    if (parser == nullptr) {
      parser = FReplacer.NewFormParser(&FRun.Aliases);
      parser->SetRecordAllChanges(FOptions.RecordAllChanges);
    }
    ProcessFile(name, OutputFolder(rel), *parser, work.Outcome, work.ReadAs, work.Read);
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
      // It gets the original's permission bits now, on this thread, rather
      // than in the copy back.
      FFileSystem.WriteOutputFile(JoinPath(OutputFolder(rel), ExtractFileName(name)), outputBytes,
                                  FOutputsMoveBack && !FOptions.DryRun,
                                  FOptions.DryRun ? std::nullopt : work.Read.Permissions);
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
      work.FollowUps = FormFollowUps(name, outputBytes, work.Outcome);
  } catch (...) {
    work.FollowUpError = std::current_exception();
  }
  if (!FOptions.RecordRunDetails)
    KeepTransactionFieldInputs(work.Outcome.Converted, work.Outcome.UnitAdditions);
  // Without a report's details, what the rules did with the properties has
  // served the follow-ups once they are made: a run over many forms does not
  // keep it for every object until its end.
  if (!FOptions.RecordAllChanges)
    ForgetPropertyChanges(work.Outcome.Converted);
  return work;
}

// A form's follow-ups, placed where their objects stand in the converted
// form as its diff shows it (a binary form as its text); its spots get
// their converted lines too.
std::vector<TFollowUp> TFileConversion::FormFollowUps(const std::string& name,
                                                      const std::string& outputBytes,
                                                      TFileOutcome& outcome) {
  if (!outcome.Changed || outcome.FormHeaderLines.empty())
    return DroppedPropertyFollowUps(outcome.Converted, outcome.NotConverted);
  // Most converted forms leave nothing to place: their converted text is
  // then not read again for its lines.
  if (outcome.NotConverted.empty()) {
    std::vector<TFollowUp> items = DroppedPropertyFollowUps(outcome.Converted);
    if (items.empty())
      return items;
  }
  const TFormLineMap lines =
      outcome.ConvertedFormHeaders
          ? TFormLineMap(std::move(outcome.FormHeaderLines),
                         std::move(*outcome.ConvertedFormHeaders), outcome.ConvertedFormTextSize,
                         ComparableText(name, outputBytes))
          : TFormLineMap(std::move(outcome.FormHeaderLines), ComparableText(name, outputBytes));
  for (TNotConvertedObject& spot : outcome.NotConverted)
    spot.ConvertedLine = lines.LineOf(spot.Line);
  return DroppedPropertyFollowUps(outcome.Converted, outcome.NotConverted, &lines);
}

// A converted form is read back as the IDE will load it; the restore record
// gets the size and digest of every output of a run that keeps backups.
TOutputCheck TFileConversion::CheckOutput(const std::string& name, const std::string& bytes) const {
  TOutputCheck check;
  if (!IsUnitFile(name))
    check.ReadBack = ReadBackForm(FFileSystem, bytes, name);
  if (FOptions.MakeBackup && !FOptions.DryRun)
    check.Written = DescribeWrittenFile(name, bytes);
  return check;
}

// Takes one file's work into the run, on the calling thread, in list order:
// the observer is asked and told, and the checks run, exactly as when the
// file is converted there and then.
void TFileConversion::TakeFileWork(int index, const std::string& rel, TFileWork& work) {
  CheckCancelled(FProgress, FRun.Log);
  const std::string name = FUnits[index];
  if (FProgress != nullptr)
    FProgress->FileStarted(index, FUnits.Count(), name);
  const int countBefore = FUnits.Count();
  FLeftOut.NotePairs(name, work.Outcome.FormFiles);
  FLeftOut.ExcludeForms(work.Outcome.FormFiles);
  FRun.Take(work.Outcome);
  if (!IsFolderMode() && IsUnitFile(name))
    FFormsOfUnit[name] = work.Outcome.FormFiles;
  if (work.Error && !FLeftOut.TakeDamaged(name, work.Error))
    std::rethrow_exception(work.Error);
  if (work.Error) {
    if (FProgress != nullptr)
      FProgress->FileConverted(name, std::string(), work.Outcome.Marks);
    return;
  }
  FList.CheckUniqueNames(countBefore);
  const bool changed = work.Outcome.Changed;
  const std::string output =
      changed ? JoinPath(OutputFolder(rel), ExtractFileName(name)) : std::string();
  if (changed)
    NoteChangedFile(name, rel, work);
  if (work.FollowUpError)
    std::rethrow_exception(work.FollowUpError);
  FRun.FollowUps.Add(work.FollowUps);
  if (FProgress != nullptr)
    FProgress->FileConverted(name, output, work.Outcome.Marks);
}

void TFileConversion::NoteChangedFile(const std::string& name, const std::string& rel,
                                      TFileWork& work) {
  // Only a file the run replaces gets a line in the undo file: its path, and
  // the backup path made from it, must fit one. Checked before the copy back.
  if (FOptions.MakeBackup && !FChanged.Contains(name))
    CheckUndoablePath(name, true);
  bool added = false;
  TChangedFile& file =
      FChanged.Note(name, IsFolderMode() ? rel : ExtractFileName(name), rel, added);
  file.Check = std::move(work.Check);
  // A form converted twice keeps the identity it had when first read: a
  // change between the two reads is a change during the run.
  if (added) {
    file.Identity = work.Read.Identity;
    file.ReadThroughLink = work.Read.Kind != TFileKind::fkRegular;
  }
  if (!FOptions.DryRun)
    file.Permissions = work.Read.Permissions;
  file.ReadAs = std::move(work.ReadAs);
}

void TFileConversion::ProcessFile(const std::string& fileName, const std::string& outDir,
                                  TFormParser& parser, TFileOutcome& outcome,
                                  TWrittenFile& original, TFileStatus& status) const {
  outcome.LogLines.push_back(FormatText(TextProcessingFile, {fileName}));
  std::string bytes = FFileSystem.ReadFileWithStatus(fileName, status);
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
    ConvertUnitText(FReplacer, text, fileName, enc, outcome,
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
    ConvertFormText(FReplacer, std::move(form.Text), outPath, form.Enc, form.IsBinary, form.RCData,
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
bool TFileConversion::SkipUnsupported(const std::string& fileName, const std::string& bytes,
                                      TFileOutcome& outcome) const {
  const std::string encoding = UnsupportedEncoding(bytes);
  if (encoding.empty())
    return false;
  outcome.LogLines.push_back(FormatText(TextSkipped, {encoding}));
  outcome.Skipped.push_back({fileName, encoding + " text is not supported"});
  return true;
}

// A file's path below the converted folder. Every file of a folder run is
// found below it; one that is not would be written outside the mirrored tree.
std::string TFileConversion::RelativeName(const std::string& name) const {
  const std::string base = JoinPath(FOptions.Directory, "");
  if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
    throw EReplaceError(FormatText(TextOutsideFolder, {name, FOptions.Directory}));
  return name.substr(base.size());
}

std::string TFileConversion::OutputFolder(const std::string& rel) const {
  return JoinPath(FTempDir, ExtractFilePath(rel));
}

}  // namespace migwizard
