#include "wizard/ReplaceExpert.h"

#include <algorithm>
#include <utility>

#include "engine/Replace.h"
#include "engine/ReplaceErrors.h"
#include "engine/Restore.h"
#include "ide/CurrentProject.h"
#include "ide/IDEUtils.h"
#include "report/RunPage.h"
#include "rtl/Exceptions.h"
#include "rtl/IniSettings.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"
#include "wizard/ReportProgress.h"
#include "wizard/ResultsForm.h"
#include "wizard/SaveWarn.h"

namespace migwizard {

namespace {

const char* const TextCannotStartReplace = "Cannot start replace process.";
const char* const TextProjectNotSaved = "Project was not saved.";
const char* const TextRestoreDone = "Files were succefully restored.";
// A question box stays on the screen: a longer list is cut.
constexpr int MaxQuestionLines = 16;
const char* const TextRestoreWithoutRecord =
    "Copy these backups over the files anyway? Any work saved in them since that run is lost.";
// The report page's name the save dialog offers, in the run's folder.
const char* const ReportFileName = "migration-report.html";

// The first `count` lines of `text`, and how many more there were.
std::string FirstLines(const std::string& text, int count) {
  std::size_t end = 0;
  for (int line = 0; line < count; ++line) {
    end = text.find('\n', end);
    if (end == std::string::npos)
      return text;
    ++end;
  }
  const auto more =
      std::count(text.begin() + static_cast<std::ptrdiff_t>(end), text.end(), '\n') + 1;
  return text.substr(0, end) + "  ... and " + std::to_string(more) + " more lines";
}

std::string ReplaceAll(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// The first editor of a module that shows its source, or null.
IEditor* FirstSourceEditor(IModule& module) {
  for (int i = 0; i < module.ModuleFileCount(); ++i) {
    IEditor* editor = module.ModuleFileEditor(i);
    if (editor != nullptr && editor->IsSourceEditor())
      return editor;
  }
  return nullptr;
}

bool IsOwnedByCurrentProject(const TIDEUtils& host, IModule& module) {
  for (int i = 0; i < module.OwnerCount(); ++i) {
    IProject* current = host.GetCurrentProject();
    if (current != nullptr && module.Owner(i) == current)
      return true;
  }
  return false;
}

}  // namespace

TCompReplaceExpert::TCompReplaceExpert(TIDEUtils host, TWizardFormClass formClass,
                                       std::string productName, const TProductMenu& menu,
                                       const std::string& sourceName,
                                       const std::vector<TReplaceFamily>& families)
    : FHost(host),
      FProductName(std::move(productName)),
      FFormClass(formClass),
      FOptions(sourceName) {
  TakeFamilies(families);
  const std::string itemName =
      "RExpertItem" + ReplaceAll(sourceName, '/', '_') + RemoveAmpersands(FProductName);
  FMenuItem = InstallMenuItem(FHost, menu, WizardMenuCaption, itemName, [this] { RunWizard(); });
}

TCompReplaceExpert::~TCompReplaceExpert() = default;

void TCompReplaceExpert::RunWizard() {
  Assert(!FWizardForm, "the migration wizard is already running");
  FWizardForm = FFormClass();
  FSettingsSaver = TSettingsSaver(FHost.GetUserInterface(), Title());
  TScopeExit release([this] { FWizardForm.reset(); });
  PrepareDialog();
  LoadSettings();
  UseRememberedRuleFiles();
  IUserInterface* ui = FHost.GetUserInterface();
  if (ui == nullptr || ui->ShowModal(*FWizardForm) != TModalResult::mrOk)
    return;
  const int mode = FWizardForm->GetMode();
  if (mode == RestoreMode) {
    DoRestore(FWizardForm->edUndoFile.Text);
  } else {
    TComponentReplacer* replacer = ChosenReplacer(mode);
    Assert(replacer != nullptr, "Finish checks that the rules declare the chosen family");
    DoReplace(*replacer);
  }
  SaveSettings();
}

void TCompReplaceExpert::TakeFamilies(const std::vector<TReplaceFamily>& families) {
  FFamilyLabels.clear();
  FReplacers.clear();
  for (const TReplaceFamily& family : families) {
    FFamilyLabels.push_back(family.Label);
    FReplacers.push_back(family.Replacer);
  }
}

void TCompReplaceExpert::UseRememberedRuleFiles() {
  const std::vector<std::string> files = FWizardForm->RuleFiles();
  if (!FRuleFilesHandler || files == FRuleFilesInForce)
    return;
  TRulesChange change = FRuleFilesHandler(files);
  if (!change.Problems.empty())
    return;
  TakeFamilies(change.Families);
  FRuleFilesInForce = files;
  FShownLabels = FFamilyLabels;
  FWizardForm->SetReplaceFamilies(FShownLabels);
}

TComponentReplacer* TCompReplaceExpert::ChosenReplacer(int mode) const {
  if (mode < 0 || static_cast<std::size_t>(mode) >= FShownLabels.size())
    return nullptr;
  const auto found = std::find(FFamilyLabels.begin(), FFamilyLabels.end(),
                               FShownLabels[static_cast<std::size_t>(mode)]);
  if (found == FFamilyLabels.end())
    return nullptr;
  return FReplacers[static_cast<std::size_t>(found - FFamilyLabels.begin())];
}

void TCompReplaceExpert::PrepareDialog() {
  TWizardForm& form = *FWizardForm;
  TReplaceOptions& options = FOptions;
  const std::string product = RemoveAmpersands(FProductName);
  form.ProductName = product;
  form.ExpertOptions = &options;
  form.Host = FHost;
  form.SetDescription(options.SourceName, product);
  FShownLabels = FFamilyLabels;
  form.SetReplaceFamilies(FShownLabels);
  form.Preview = [this] { PreviewReplace(); };
  if (FRuleFilesHandler)
    form.UseRuleFiles = [this](const std::vector<std::string>& files) {
      return UseRuleFiles(files);
    };
}

void TCompReplaceExpert::LoadSettings() {
  Assert(FWizardForm != nullptr, "settings are loaded during a run");
  const TIniSettings iniFile = TIniSettings::OpenDefault();
  const std::string section = FOptions.Caption();
  FOptions.LoadSettings(iniFile, section);
  FWizardForm->ReadSettings(iniFile, section);
}

// Opens the store afresh, so that what the run wrote meanwhile (the
// warnings' "don't ask" choices) is kept.
void TCompReplaceExpert::SaveSettings() {
  Assert(FWizardForm != nullptr, "settings are saved during a run");
  TIniSettings iniFile = TIniSettings::OpenDefault();
  const std::string section = FOptions.Caption();
  FOptions.SaveSettings(iniFile, section);
  FWizardForm->WriteSettings(iniFile, section);
  FSettingsSaver.Save(iniFile);
}

TSaveSettings TCompReplaceExpert::WarningChoiceSaver() {
  return [this](TIniSettings& iniFile) { FSettingsSaver.Save(iniFile); };
}

// A cancelled run ends with a message and changes nothing; any other run
// ends in the results window, after the host has reloaded the rewritten units.
void TCompReplaceExpert::DoReplace(const TComponentReplacer& replacer) {
  const TReplaceOptions& options = FOptions;
  const std::string title = Title();
  const bool projectMode = options.Dest == TReplaceDest::rdProject;
  if (projectMode && !ConfirmProjectReplace())
    return;
  if (projectMode) {
    if (!FHost.SaveCurrentProject()) {
      ShowMessage(std::string(TextCannotStartReplace) + "\n" + TextProjectNotSaved,
                  TMessageIcon::miError);
      return;
    }
    HideProjectForms();
  }
  TRunResults results;
  try {
    const std::vector<std::string> units =
        FWizardForm != nullptr ? FWizardForm->ChosenUnits : std::vector<std::string>{};
    results = RunReplaceJob(replacer, MakeRequest(options, units));
  } catch (const EReplaceCancelled& cancelled) {
    ShowMessage(cancelled.what(), TMessageIcon::miInformation);
    return;
  }
  if (projectMode && results.Succeeded)
    ReloadProjectUnits();
  TResultsForm window(title, results, FHost);
  if (IUserInterface* ui = FHost.GetUserInterface())
    ui->ShowModal(window);
}

// The warning before the open project is saved; not asked without a project.
bool TCompReplaceExpert::ConfirmProjectReplace() {
  if (FHost.GetCurrentProjectFileName().empty())
    return true;
  return ConfirmWarning(FHost.GetUserInterface(), FOptions.Caption(), true, false, Title(),
                        WarningChoiceSaver());
}

TReplaceRequest TCompReplaceExpert::MakeRequest(const TReplaceOptions& options,
                                                const std::vector<std::string>& units) const {
  TReplaceRequest request{options, {}, {}};
  if (options.Dest == TReplaceDest::rdProject) {
    request.Project = ProjectFilesOf(FHost.GetCurrentProject());
    request.Units = ProjectUnitPaths(request.Project, units);
  }
  return request;
}

TRunResults TCompReplaceExpert::RunReplaceJob(const TComponentReplacer& replacer,
                                              const TReplaceRequest& request) {
  TRunResults results;
  TRunResult result;
  const std::string base = RunFolder(request.Options);
  auto diffs = std::make_shared<TDiffSpool>();
  RunUnderProgress([&](IProgress& view) {
    TReportProgress progress(replacer.FileSystem(), view, base, *diffs);
    result = Replace(replacer, request, &progress);
    RethrowFailure(result);
    results.FilesChanged = progress.FilesChanged();
  });
  ViewLogIfAsked(request.Options, result);
  results.Succeeded = result.Succeeded;
  results.ObjectsConverted = result.ConvertedObjects;
  results.NotConverted = result.NotConverted;
  results.FollowUps = result.FollowUps;
  results.BaseFolder = base;
  results.LogPath = result.LogPath;
  results.ChecklistPath = result.ChecklistPath;
  OfferReport(results, request, std::move(result), base, std::move(diffs));
  return results;
}

void TCompReplaceExpert::ViewLogIfAsked(const TReplaceOptions& options,
                                        const TRunResult& result) const {
  if (!options.ViewLog || result.LogPath.empty())
    return;
  if (IUserInterface* ui = FHost.GetUserInterface())
    ui->OpenDocument(result.LogPath);
}

// The results window's "Save Report...": the page of this run, from what
// the run did and the diffs it kept.
void TCompReplaceExpert::OfferReport(TRunResults& results, const TReplaceRequest& request,
                                     TRunResult result, const std::string& base,
                                     std::shared_ptr<TDiffSpool> diffs) {
  TRunOutcome outcome;
  outcome.From = request.Options.SourceName;
  if (request.Options.Dest == TReplaceDest::rdProject)
    outcome.Project = request.Project.ProjectFile;
  outcome.Success = results.Succeeded;
  results.ReportName = JoinPath(base, ReportFileName);
  auto run =
      std::make_shared<const std::pair<TReplaceRequest, TRunResult>>(request, std::move(result));
  results.SaveReport = [run, outcome, base, diffs](const std::string& path) {
    WriteRunPage(path, {run->first, run->second}, outcome, base, *diffs);
  };
}

void TCompReplaceExpert::RunUnderProgress(const std::function<void(IProgress& view)>& work) const {
  if (IUserInterface* ui = FHost.GetUserInterface()) {
    ui->RunWithProgress(Title(), work);
    return;
  }
  TSilentProgress silent;
  work(silent);
}

void TCompReplaceExpert::ShowMessage(const std::string& text, TMessageIcon icon) const {
  if (IUserInterface* ui = FHost.GetUserInterface())
    ui->MessageBox(text, Title(), icon);
}

std::string TCompReplaceExpert::Title() const {
  return WizardTitle(FProductName);
}

// Lets the host pick up the rewritten units; project files and other
// modules are left alone.
void TCompReplaceExpert::ReloadProjectUnits() {
  const int count = FHost.GetProjectModuleCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = FHost.GetProjectModuleFileName(i);
    if (EndsText(name, ".PAS"))
      FHost.ReloadFile(name);
  }
}

// The project is reopened on every path, an exception of the restore
// included, since it was closed for the restore.
void TCompReplaceExpert::DoRestore(const std::string& undoFile) {
  const std::string title = Title();
  if (!ConfirmWarning(FHost.GetUserInterface(), FOptions.Caption(), false, true, title,
                      WarningChoiceSaver()))
    return;
  const std::string projectFile = FHost.GetCurrentProjectFileName();
  FHost.CloseProjectGroup();
  TScopeExit reopen([&] { FHost.OpenProject(projectFile); });
  TFileSystem& fileSystem = FirstReplacer().FileSystem();
  TRestoreResult result;
  try {
    result = RestoreUndoFile(fileSystem, undoFile, false, false);
  } catch (const ENoRecordError& noRecord) {
    // An older version's undo file: the user sees what it names and decides.
    IUserInterface* ui = FHost.GetUserInterface();
    const std::string question = FirstLines(noRecord.Listing(), MaxQuestionLines);
    if (ui == nullptr || !ui->AskYesNo(question + "\n\n" + TextRestoreWithoutRecord, title))
      return;
    result = RestoreUndoFile(fileSystem, undoFile, false, true);
  }
  if (result.Succeeded())
    ShowMessage(TextRestoreDone, TMessageIcon::miInformation);
  else
    ShowMessage(RestoreFailedText(result.Problems), TMessageIcon::miError);
}

void TCompReplaceExpert::HideProjectForms() {
  IModuleServices* modules = FHost.GetModuleServices();
  if (modules == nullptr)
    return;
  for (int i = 0; i < modules->ModuleCount(); ++i) {
    IModule* module = modules->Module(i);
    IEditor* editor = module ? FirstSourceEditor(*module) : nullptr;
    if (editor != nullptr && module->ModuleFileCount() > 1 &&
        IsOwnedByCurrentProject(FHost, *module))
      editor->Show();
  }
}

TComponentReplacer& TCompReplaceExpert::GetReplacer(int index) const {
  Assert(index >= 0 && index < ReplacerCount(), "Assertion failure");
  return *FReplacers[static_cast<std::size_t>(index)];
}

TComponentReplacer& TCompReplaceExpert::FirstReplacer() const {
  Assert(!FReplacers.empty(), "Assertion failure");
  return *FReplacers.front();
}

std::string TCompReplaceExpert::GetIDString() const {
  return "Velmora." + FOptions.SourceName + "MigrationWizard." + RemoveAmpersands(FProductName);
}

std::string TCompReplaceExpert::GetName() const {
  return FOptions.Caption();
}

}  // namespace migwizard
