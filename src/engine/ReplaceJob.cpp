#include "engine/ReplaceJob.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/BackupRestore.h"
#include "engine/EarlierRun.h"
#include "engine/FileUtils.h"
#include "engine/FormReadBack.h"
#include "engine/SourceChecks.h"
#include "engine/TempFiles.h"
#include "engine/WrittenFiles.h"
#include "forms/FormFile.h"
#include "formstream/FormStringValue.h"
#include "rtl/Encoding.h"
#include "rtl/FileSystem.h"
#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// The log's lines.
const char* const TextInitializing = "Initializing unit list";
const char* const TextCreatingBackupFolder = "Creating backup folder";
const char* const TextAllocatingTempFolder = "Allocating temporary folder";
const char* const TextProcessingFile = "Processing file: %s";
const char* const TextBackupFile = "Backup file: %s";
const char* const TextRemovingTempFolder = "Removing temporary folder";
const char* const TextPerformed = "Replace procedure was performed sucessfully.";
const char* const TextFollowUps = "Left to do by hand: %s";
const char* const TextNotAllReplaced =
    "Replace procedure finished, but some original files could not be replaced.";

// The job's errors.
const char* const TextFailedToCreateDirectory = "Failed to create directory.";
const char* const TextNoProject = "No project is open.";
const char* const TextNoFolder = "No folder to convert was given.";
const char* const TextFolderMissing = "Folder \"%s\" does not exist.";
const char* const TextNoTempFolder = "Failed to create a temporary folder.";
const char* const TextUnitNotFound = "Unit \"%s\" was not found in the project.";
const char* const TextSameName =
    "Two files of the same name cannot be converted in one run: \"%s\" and \"%s\".";
const char* const TextCancelled = "The run was cancelled; no original file was changed.";
const char* const TextOutsideFolder = "File \"%s\" lies outside the folder \"%s\".";
const char* const TextFolderBusy =
    "Another run is working on the folder \"%s\"; wait until it has finished.";
const char* const TextEarlierRun =
    "The backup folder already holds the undo file \"%s\" of an earlier run whose originals "
    "were not restored. Restore it first (migwizard restore \"%s\"), or choose another "
    "backup folder (--backup-dir).";
const char* const TextReplaceFailed = "Replace failed.";
const char* const TextSkipped = "Skipped: %s text is not supported";
const char* const TextClearingEarlierRun = "Removing the restored earlier run: %s";

TDocumentOpener& DocumentOpener() {
  static TDocumentOpener opener;
  return opener;
}

bool IsUnitFile(const std::string& fileName) {
  const std::string extension = UpperCase(ExtractFileExt(fileName));
  return extension == ".PAS" || extension == ".DPR";
}

// Scans form text for the TDatabase objects that define database aliases
// and records each as alias=RootName.ObjectName. The root is the form or
// data module itself, the first object of the text whatever its keyword.
class TAliasCollector {
 public:
  explicit TAliasCollector(TStringList& aliases) : FAliases(aliases) {}

  void Scan(std::string_view text) {
    TPasParser scanner(text);
    std::string token;
    for (int code = scanner.GetNext(token); code != TokenEnd; code = scanner.GetNext(token)) {
      if (code == TokenString || code == SymbolHash) {
        // The string's whole value (its parts and character codes), read
        // as the form rules read it for LookupAlias.
        std::size_t end = scanner.PrevPos();
        token = FormStringText(ReadFormString(text, end));
        scanner.SetPosition(end);
        code = TokenString;
      }
      Take(code, token);
    }
  }

 private:
  void Take(int code, const std::string& token) {
    // A component may be named like a keyword (Item, End, Object).
    if ((FExpectName || FExpectType) && code >= KeywordEnd && code <= KeywordUses) {
      TakeIdent(token);
      return;
    }
    switch (code) {
      case KeywordObject:
        FExpectName = true;
        break;
      case KeywordInherited:
      case KeywordInline:
        // Only the root's name matters among objects that are not created
        // here: an inherited data module still defines its aliases.
        if (FRootName.empty())
          FExpectName = true;
        break;
      case KeywordEnd:
        FObjName.clear();
        FObjType.clear();
        break;
      case TokenIdent:
        TakeIdent(token);
        break;
      case TokenString:
        TakeString(token);
        break;
      default:
        break;
    }
  }

  void TakeIdent(const std::string& token) {
    if (FExpectName) {
      FObjName = token;
      FExpectName = false;
      FExpectType = true;
      if (FRootName.empty())
        FRootName = token;
    } else if (FExpectType) {
      FObjType = token;
      FExpectType = false;
    }
    FLastIdent = token;
  }

  // An empty alias names no database, so it defines nothing.
  void TakeString(const std::string& token) {
    if (FObjType == "TDatabase" && FLastIdent == "DatabaseName" && !token.empty())
      FAliases.SetValue(token, FRootName + "." + FObjName);
  }

  TStringList& FAliases;
  bool FExpectName = false;
  bool FExpectType = false;
  std::string FObjName;
  std::string FObjType;
  std::string FLastIdent;
  std::string FRootName;
};

}  // namespace

void SetDocumentOpener(TDocumentOpener opener) {
  DocumentOpener() = std::move(opener);
}

bool TComponentReplacer::Replace() {
  TReplaceJob job(*this);
  return job.Run();
}

TReplaceJob::TReplaceJob(TComponentReplacer& replacer)
    : FReplacer(replacer),
      FOptions(replacer.FOptions),
      FFileSystem(replacer.FFileSystem),
      FLog(*replacer.FLog),
      FUnits(*replacer.FUnits) {}

bool TReplaceJob::IsFolderMode() const {
  return FOptions.Dest == TReplaceDest::rdFolder;
}

bool TReplaceJob::Run() {
  ResetJobState();
  CheckOptions();
  LockFolders();
  CheckEarlierRun();
  if (FOptions.WriteLog && !FOptions.DryRun)
    CheckLogIsOurs(FFileSystem, JoinPath(BaseFolder(), LogFileName), FLog.Title());
  OpenLog();
  bool result = false;
  try {
    if (FReplacer.FProgress != nullptr)
      FReplacer.FProgress->Start();
    FStarted = true;
    result = RunWithUnitList();
  } catch (const std::exception& error) {
    try {
      LogFailure(error);
      FinishLog();
    } catch (...) {
      // the error that ended the run is the one to report
    }
    throw;
  }
  FinishLog();
  ViewLog();
  return result;
}

void TReplaceJob::ResetJobState() {
  FReplacer.FUndoList->Clear();
  FReplacer.FChangeCount = 0;
  FReplacer.FNotConverted.clear();
  FReplacer.FSkipped.clear();
  FReplacer.FFollowUps.clear();
  FReplacer.FConverted.clear();
  FReplacer.FLastLogPath.clear();
  FReplacer.FLastUndoPath.clear();
}

// Refuses a run that has nothing to work on before anything is written: a
// missing project or folder would otherwise make the job address the
// process's current folder.
void TReplaceJob::CheckOptions() {
  if (IsFolderMode()) {
    if (FOptions.Directory.empty())
      throw EReplaceError(TextNoFolder);
    if (!FFileSystem.FolderExists(FOptions.Directory))
      throw EReplaceError(FormatText(TextFolderMissing, {FOptions.Directory}));
  } else if (ProjectSource() == nullptr || ProjectSource()->ProjectFileName().empty()) {
    throw EReplaceError(TextNoProject);
  }
}

// The folder the run works on: the converted folder, or the project's.
std::string TReplaceJob::BaseFolder() const {
  return IsFolderMode() ? FOptions.Directory : ExtractFilePath(ProjectSource()->ProjectFileName());
}

// One run at a time per folder: the lock is taken before anything is read
// or written, and held until the job object goes.
void TReplaceJob::LockFolders() {
  const std::string folder = ExtractFileDir(JoinPath(BaseFolder(), ""));
  FFolderLock = FFileSystem.LockFolder(folder);
  if (FFolderLock == nullptr)
    throw EReplaceError(FormatText(TextFolderBusy, {folder}));
  if (FOptions.MakeBackup && FFileSystem.FolderExists(FOptions.BackupDir))
    LockBackupFolder();
}

void TReplaceJob::LockBackupFolder() {
  if (FBackupLock != nullptr)
    return;
  std::error_code ec;
  if (std::filesystem::equivalent(BaseFolder(), FOptions.BackupDir, ec))
    return;  // the folder's own lock covers it
  FBackupLock = FFileSystem.LockFolder(FOptions.BackupDir);
  if (FBackupLock == nullptr)
    throw EReplaceError(FormatText(TextFolderBusy, {FOptions.BackupDir}));
}

// An undo file in the backup folder belongs to an earlier run: the new run
// goes on only when that run's originals were restored.
void TReplaceJob::CheckEarlierRun() {
  if (!FOptions.MakeBackup)
    return;
  const std::string undoPath = JoinPath(FOptions.BackupDir, UndoFileName);
  switch (InspectEarlierRun(FFileSystem, undoPath)) {
    case TEarlierRun::erNone:
      return;
    case TEarlierRun::erRestored:
      FClearEarlierRun = true;
      return;
    case TEarlierRun::erPending:
      throw EReplaceError(FormatText(TextEarlierRun, {undoPath, undoPath}));
  }
}

void TReplaceJob::MakeWayForEarlierRun() {
  if (!FClearEarlierRun || FOptions.DryRun)
    return;
  const std::string undoPath = JoinPath(FOptions.BackupDir, UndoFileName);
  FLog.WriteLine(FormatText(TextClearingEarlierRun, {undoPath}));
  ClearRestoredRun(FFileSystem, undoPath);
}

void TReplaceJob::LogFailure(const std::exception& error) {
  FLog.WriteLine(TextReplaceFailed);
  FLog.WriteLine(error.what());
}

void TReplaceJob::OpenLog() {
  if (!FOptions.WriteLog || FOptions.DryRun)
    return;
  FLogPath = JoinPath(BaseFolder(), LogFileName);
  FLog.Open(FLogPath);
  FReplacer.FLastLogPath = FLogPath;
}

// Closes the log, then stops the progress observer, also when the log
// cannot be closed.
void TReplaceJob::FinishLog() {
  try {
    FLog.Close();
  } catch (...) {
    StopProgress();
    throw;
  }
  StopProgress();
}

void TReplaceJob::StopProgress() {
  if (FStarted && FReplacer.FProgress != nullptr)
    FReplacer.FProgress->Stop();
}

void TReplaceJob::CheckCancelled() {
  if (FReplacer.FProgress == nullptr || !FReplacer.FProgress->CancelRequested())
    return;
  FLog.WriteLine(TextCancelled);
  throw EReplaceCancelled(TextCancelled);
}

void TReplaceJob::ViewLog() const {
  if (!FLogPath.empty() && FOptions.ViewLog && DocumentOpener())
    DocumentOpener()(FLogPath);
}

bool TReplaceJob::RunWithUnitList() {
  bool result = false;
  try {
    InitUnitList();
    if (IsFolderMode())
      CheckUniqueNames(0);
    else
      CheckProjectUnits();
    CheckUndoablePaths(0);
    CreateBackupFolder();
    MakeWayForEarlierRun();
    result = RunInTempFolder();
  } catch (...) {
    FUnits.Clear();
    throw;
  }
  FUnits.Clear();
  WriteFollowUps();
  FLog.WriteLine(result ? TextPerformed : TextNotAllReplaced);
  return result;
}

bool TReplaceJob::RunInTempFolder() {
  AllocateTempFolder();
  bool result = false;
  try {
    MarkTempFolder(FFileSystem, FTempDir);
    // What killed runs left in the temporary folder goes now; this run's own
    // folder is marked as alive.
    SweepStaleTempFolders(FFileSystem);
    ConvertFiles();
    ReadBackForms();
    CheckOriginalsWritable();
    result = FOptions.DryRun || CopyBack();
    FLog.WriteLine(TextRemovingTempFolder);
  } catch (...) {
    DeleteNewBackups();
    RemoveTempFolder();
    throw;
  }
  RemoveTempFolder();
  return result;
}

// No original is touched before every converted form reads back.
void TReplaceJob::ReadBackForms() {
  std::vector<TConvertedForm> forms;
  for (const TChangedFile& file : FChangedFiles) {
    if (!IsUnitFile(file.Original))
      forms.push_back({file.Original, JoinPath(FTempDir, file.Output)});
  }
  ReadBackConvertedForms(FFileSystem, forms, FLog, FReplacer.FNotConverted);
}

// A folder that a passing failure kept is tried once more; one that still
// stays is removed by a later run once this process has ended.
void TReplaceJob::RemoveTempFolder() {
  if (!DeleteFolder(FFileSystem, FTempDir))
    DeleteFolder(FFileSystem, FTempDir);
}

void TReplaceJob::AllocateTempFolder() {
  FLog.WriteLine(TextAllocatingTempFolder);
  FTempDir = CreateTempFolder(FFileSystem, "$DS", 1);
  if (FTempDir.empty())
    throw EReplaceError(TextNoTempFolder);
}

void TReplaceJob::InitUnitList() {
  FLog.WriteLine(TextInitializing);
  FUnits.Clear();
  if (IsFolderMode()) {
    ScanFolder(FOptions.Directory, FOptions.IncludeSubDirs);
    return;
  }
  FUnits.SetText(FOptions.UnitList);
  TProjectSource* project = ProjectSource();
  const int count = project != nullptr ? project->ModuleCount() : 0;
  for (int m = 0; m < count; ++m) {
    const std::string name = project->ModuleFileName(m);
    if (!EndsText(name, ".PAS"))
      continue;
    const int index = FUnits.IndexOf(ExtractFileName(name));
    if (index >= 0)
      FUnits.Put(index, name);
  }
}

void TReplaceJob::ScanFolder(const std::string& dir, bool includeSubDirs) {
  for (const TFolderEntry& entry : FFileSystem.ReadFolder(dir)) {
    const std::string path = JoinPath(dir, entry.Name);
    if (entry.IsFolder) {
      if (includeSubDirs)
        ScanFolder(path, includeSubDirs);
    } else if (IsUnitFile(entry.Name)) {
      FUnits.Add(path);
    }
  }
}

// Every unit of a project run must have been matched to a module with a full
// path (a bare name would be looked up in the process's current folder), and
// no two files may share a bare name, since outputs and backups of a project
// run lie side by side.
void TReplaceJob::CheckProjectUnits() {
  for (int i = 0; i < FUnits.Count(); ++i) {
    if (!PathOf(FUnits[i]).is_absolute())
      throw EReplaceError(FormatText(TextUnitNotFound, {FUnits[i]}));
  }
  CheckUniqueNames(0);
}

// Two files of a run may not share a name without regard to case: the bare
// name in a project run (its outputs and backups lie side by side), the whole
// path in a folder run (the undo file tells originals apart without regard to
// case, so a restore could put one file's backup over the other).
void TReplaceJob::CheckUniqueNames(int from) {
  for (int i = from; i < FUnits.Count(); ++i) {
    const std::string& path = FUnits[i];
    const std::string key = UpperCase(IsFolderMode() ? path : ExtractFileName(path));
    const auto [known, added] = FBareNames.try_emplace(key, path);
    if (!added && known->second != path)
      throw EReplaceError(FormatText(TextSameName, {known->second, path}));
  }
}

// Every path of the list must fit a line of the undo file: the original, and
// the backup path made from it.
void TReplaceJob::CheckUndoablePaths(int from) {
  if (!FOptions.MakeBackup)
    return;
  for (int i = from; i < FUnits.Count(); ++i)
    CheckUndoablePath(FUnits[i], true);
}

void TReplaceJob::CreateBackupFolder() {
  if (!FOptions.MakeBackup || FOptions.DryRun)
    return;
  FLog.WriteLine(TextCreatingBackupFolder);
  CheckUndoablePath(FOptions.BackupDir, false);
  // A file where the folder should be is no backup folder either.
  if (!CreateFolderPath(FFileSystem, FOptions.BackupDir) ||
      FFileSystem.KindOf(FOptions.BackupDir) != TFileKind::fkFolder)
    throw EFCreateError(TextFailedToCreateDirectory);
  LockBackupFolder();
}

// The file loop. In project mode the form files that the units queued are
// first scanned for aliases, then converted; the list's count is read anew
// on every round, since converting a unit appends its form files.
void TReplaceJob::ConvertFiles() {
  FReplacer.FAliases->Clear();
  const int firstAdded = FUnits.Count();
  bool aliasPass = !IsFolderMode();
  ReportPhase(TJobPhase::jpUnits, firstAdded);
  int i = 0;
  while (i < FUnits.Count()) {
    if (i == firstAdded && !aliasPass)
      ReportPhase(TJobPhase::jpForms, FUnits.Count() - firstAdded);
    const std::string rel = IsFolderMode() ? RelativeName(FUnits[i]) : std::string();
    // Each output folder is made once, not once per file in it.
    if (IsFolderMode() && FOutputFolders.insert(OutputFolder(rel)).second)
      CreateFolderPath(FFileSystem, OutputFolder(rel));
    if (aliasPass && i >= firstAdded) {
      CollectAliases(FUnits[i]);
      if (i == FUnits.Count() - 1) {
        aliasPass = false;
        i = firstAdded;
        continue;
      }
    } else {
      ConvertFile(i, rel);
    }
    ++i;
  }
}

void TReplaceJob::ReportPhase(TJobPhase phase, int total) {
  if (FReplacer.FProgress != nullptr)
    FReplacer.FProgress->PhaseStarted(phase, total);
}

void TReplaceJob::ConvertFile(int index, const std::string& rel) {
  CheckCancelled();
  const std::string name = FUnits[index];
  if (FReplacer.FProgress != nullptr)
    FReplacer.FProgress->FileStarted(index, FUnits.Count(), name);
  const int changesBefore = FReplacer.FChangeCount;
  const int countBefore = FUnits.Count();
  const std::size_t skippedBefore = FReplacer.FSkipped.size();
  ProcessFile(name, OutputFolder(rel));
  CheckUniqueNames(countBefore);
  CheckUndoablePaths(countBefore);
  const bool changed = FReplacer.FChangeCount > changesBefore;
  const std::string output =
      changed ? JoinPath(OutputFolder(rel), ExtractFileName(name)) : std::string();
  if (changed)
    NoteChangedFile(name, rel);
  if (IsUnitFile(name) && FReplacer.FSkipped.size() == skippedBefore)
    ScanFollowUps(name, changed ? output : name);
  else if (changed)
    ScanFormFollowUps(name, output);
  if (FReplacer.FProgress != nullptr)
    FReplacer.FProgress->FileConverted(name, output);
}

// What is left by hand in a unit, read from the text the tree will hold.
void TReplaceJob::ScanFollowUps(const std::string& name, const std::string& textFile) {
  TEncoding enc;
  std::string text;
  ReadTextFile(FFileSystem.ReadFile(textFile), enc, text, name);
  const std::vector<TFollowUp> found = ScanUnitFollowUps(text, name);
  FReplacer.FFollowUps.insert(FReplacer.FFollowUps.end(), found.begin(), found.end());
}

// What the conversion of a form dropped that carries meaning.
void TReplaceJob::ScanFormFollowUps(const std::string& name, const std::string& output) {
  const std::vector<TFollowUp> found =
      migwizard::ScanFormFollowUps(ReadFormFile(FFileSystem.ReadFile(name), name).Text,
                                   ReadFormFile(FFileSystem.ReadFile(output), output).Text, name);
  FReplacer.FFollowUps.insert(FReplacer.FFollowUps.end(), found.begin(), found.end());
}

// The spots the forms reported join the list, which the log gets whole.
void TReplaceJob::WriteFollowUps() {
  const std::vector<TFollowUp> spots = SpotFollowUps(FReplacer.FNotConverted);
  FReplacer.FFollowUps.insert(FReplacer.FFollowUps.end(), spots.begin(), spots.end());
  if (FReplacer.FFollowUps.empty())
    return;
  FLog.WriteLine(FormatText(TextFollowUps, {std::to_string(FReplacer.FFollowUps.size())}));
  for (const std::string& line : FollowUpLines(FReplacer.FFollowUps))
    FLog.WriteLine(line);
}

void TReplaceJob::ProcessFile(const std::string& fileName, const std::string& outDir) {
  FLog.WriteLine(FormatText(TextProcessingFile, {fileName}));
  std::string bytes = FFileSystem.ReadFile(fileName);
  if (SkipUnsupported(fileName, bytes))
    return;
  const std::string outPath = JoinPath(outDir, ExtractFileName(fileName));
  if (IsUnitFile(fileName)) {
    TEncoding enc;
    std::string text;
    ReadTextFile(bytes, enc, text, fileName);
    std::string().swap(bytes);
    CheckNoNul(text, enc, fileName);
    FReplacer.ProcessUnitText(text, fileName, enc, outPath);
  } else {
    TFormFileContent form = ReadFormFile(bytes, fileName);
    // The file's bytes are not needed once they are text: a large binary
    // form is not held three times over.
    std::string().swap(bytes);
    CheckNoNul(form.Text, form.Enc, fileName);
    const std::size_t reportedBefore = FReplacer.FNotConverted.size();
    const std::size_t convertedBefore = FReplacer.FConverted.size();
    FReplacer.ProcessFormText(std::move(form.Text), outPath, form.Enc, form.IsBinary, form.RCData);
    // The objects converted or left for finishing by hand are reported with
    // their form file.
    for (std::size_t i = reportedBefore; i < FReplacer.FNotConverted.size(); ++i)
      FReplacer.FNotConverted[i].File = fileName;
    for (std::size_t i = convertedBefore; i < FReplacer.FConverted.size(); ++i)
      FReplacer.FConverted[i].File = fileName;
  }
}

// A file in an encoding the conversion cannot read is listed as skipped,
// never converted as if it were 8-bit text.
bool TReplaceJob::SkipUnsupported(const std::string& fileName, const std::string& bytes) {
  const std::string encoding = UnsupportedEncoding(bytes);
  if (encoding.empty())
    return false;
  FLog.WriteLine(FormatText(TextSkipped, {encoding}));
  FReplacer.FSkipped.push_back({fileName, encoding + " text is not supported"});
  return true;
}

void TReplaceJob::CollectAliases(const std::string& formFile) {
  const std::string bytes = FFileSystem.ReadFile(formFile);
  if (!UnsupportedEncoding(bytes).empty())
    return;
  const TFormFileContent form = ReadFormFile(bytes, formFile);
  CheckNoNul(form.Text, form.Enc, formFile);
  TAliasCollector(*FReplacer.FAliases).Scan(form.Text);
}

// One undo entry per original (names compared without regard to case): a
// file converted twice in a run keeps its first place in the list. The index
// keeps a run over many files from searching the list for every entry.
void TReplaceJob::SetUndoEntry(const std::string& name, const std::string& backupPath) {
  TStringList& undoList = *FReplacer.FUndoList;
  const auto [known, added] = FUndoIndex.try_emplace(UpperCase(name), undoList.Count());
  if (added)
    undoList.Add(name + "=" + backupPath);
  else
    undoList.Put(known->second, name + "=" + backupPath);
}

void TReplaceJob::NoteChangedFile(const std::string& name, const std::string& rel) {
  if (FChangedNames.insert(name).second)
    FChangedFiles.push_back({name, IsFolderMode() ? rel : ExtractFileName(name), rel});
}

// The undo file is written before the first original is replaced, so that
// a copy back cut short can always be undone.
bool TReplaceJob::SaveUndoAndReplace() {
  CheckCancelled();
  if (FReplacer.FProgress != nullptr)
    FReplacer.FProgress->CopyBackStarted();
  std::string undoPath;
  if (FOptions.MakeBackup) {
    undoPath = JoinPath(FOptions.BackupDir, UndoFileName);
    // The record first: an undo file never stands beside an older run's.
    SaveWrittenFiles(FFileSystem, undoPath, DescribeOutputs());
    SaveUndoFile(FFileSystem, undoPath, *FReplacer.FUndoList);
    FUndoSaved = true;
    FReplacer.FLastUndoPath = undoPath;
  }
  const bool result = ReplaceOriginals(FTempDir);
  if (FOptions.MakeBackup)
    FLog.WriteLine(FormatText(TextBackupFile, {undoPath}));
  return result;
}

// What the copy back will write over each original, for the restore to tell
// later edits from the run's own output.
std::vector<TWrittenFile> TReplaceJob::DescribeOutputs() {
  std::vector<TWrittenFile> files;
  for (const TChangedFile& file : FChangedFiles) {
    files.push_back(
        DescribeWrittenFile(file.Original, FFileSystem.ReadFile(JoinPath(FTempDir, file.Output))));
  }
  return files;
}

// A file's path below the converted folder. Every file of a folder run is
// found below it; one that is not would be written outside the mirrored tree.
std::string TReplaceJob::RelativeName(const std::string& name) const {
  const std::string base = JoinPath(FOptions.Directory, "");
  if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
    throw EReplaceError(FormatText(TextOutsideFolder, {name, FOptions.Directory}));
  return name.substr(base.size());
}

std::string TReplaceJob::OutputFolder(const std::string& rel) const {
  return JoinPath(FTempDir, ExtractFilePath(rel));
}

}  // namespace migwizard
