#include "wizard/ReplaceExpert.h"

#include <algorithm>
#include <utility>

#include "engine/ObservedReplace.h"
#include "engine/ReplaceJob.h"
#include "engine/Restore.h"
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

bool IsOwnedByCurrentProject(IModule& module) {
  for (int i = 0; i < module.OwnerCount(); ++i) {
    IProject* current = TIDEUtils::GetCurrentProject();
    if (current != nullptr && module.Owner(i) == current)
      return true;
  }
  return false;
}

}  // namespace

TCompReplaceExpert::TCompReplaceExpert(TWizardFormClass formClass, std::string productName,
                                       const TProductMenu& menu,
                                       const std::vector<TReplaceFamily>& families)
    : FProductName(std::move(productName)), FFormClass(formClass) {
  for (const TReplaceFamily& family : families) {
    FFamilyLabels.push_back(family.Label);
    FReplacers.push_back(family.Replacer);
  }
  const std::string itemName = "RExpertItem" +
                               ReplaceAll(FirstReplacer().Options().SourceName, '/', '_') +
                               RemoveAmpersands(FProductName);
  FMenuItem = InstallMenuItem(menu, WizardMenuCaption, itemName, [this] { RunWizard(); });
}

TCompReplaceExpert::~TCompReplaceExpert() = default;

void TCompReplaceExpert::RunWizard() {
  Assert(!FWizardForm, "the migration wizard is already running");
  FWizardForm = FFormClass();
  FSettingsSaver = TSettingsSaver(Title());
  TScopeExit release([this] { FWizardForm.reset(); });
  PrepareDialog();
  LoadSettings();
  IUserInterface* ui = TIDEUtils::GetUserInterface();
  if (ui == nullptr || ui->ShowModal(*FWizardForm) != TModalResult::mrOk)
    return;
  const int mode = FWizardForm->GetMode();
  if (mode == RestoreMode)
    DoRestore(FWizardForm->edUndoFile.Text);
  else
    DoReplace(GetReplacer(mode));
  SaveSettings();
}

void TCompReplaceExpert::PrepareDialog() {
  TWizardForm& form = *FWizardForm;
  TReplaceOptions& options = FirstReplacer().Options();
  const std::string product = RemoveAmpersands(FProductName);
  form.FProductName = product;
  form.FOptions = &options;
  form.SetDescription(options.SourceName, product);
  form.SetReplaceFamilies(FFamilyLabels);
  form.FPreview = [this] { PreviewReplace(); };
  if (FRuleFilesHandler)
    form.FUseRuleFiles = [this](const std::vector<std::string>& files) {
      return UseRuleFiles(files);
    };
}

void TCompReplaceExpert::LoadSettings() {
  Assert(FWizardForm != nullptr, "settings are loaded during a run");
  const TIniSettings iniFile = TIniSettings::OpenDefault();
  const std::string section = FirstReplacer().Options().Caption();
  FirstReplacer().Options().LoadSettings(iniFile, section);
  FWizardForm->ReadSettings(iniFile, section);
}

// Opens the store afresh, so that what the run wrote meanwhile (the
// warnings' "don't ask" choices) is kept.
void TCompReplaceExpert::SaveSettings() {
  Assert(FWizardForm != nullptr, "settings are saved during a run");
  TIniSettings iniFile = TIniSettings::OpenDefault();
  const std::string section = FirstReplacer().Options().Caption();
  FirstReplacer().Options().SaveSettings(iniFile, section);
  FWizardForm->WriteSettings(iniFile, section);
  FSettingsSaver.Save(iniFile);
}

TSaveSettings TCompReplaceExpert::WarningChoiceSaver() {
  return [this](TIniSettings& iniFile) { FSettingsSaver.Save(iniFile); };
}

// A cancelled run ends with a message and changes nothing; any other run
// ends in the results window, after the host has reloaded the rewritten units.
void TCompReplaceExpert::DoReplace(TComponentReplacer& replacer) {
  const TReplaceOptions& options = replacer.Options();
  const std::string title = Title();
  const bool projectMode = options.Dest == TReplaceDest::rdProject;
  if (projectMode && !ConfirmProjectReplace())
    return;
  if (projectMode) {
    if (!TIDEUtils::SaveCurrentProject()) {
      ShowMessage(std::string(TextCannotStartReplace) + "\n" + TextProjectNotSaved,
                  TMessageIcon::miError);
      return;
    }
    HideProjectForms();
  }
  TRunResults results;
  try {
    results = RunReplaceJob(replacer);
  } catch (const EReplaceCancelled& cancelled) {
    ShowMessage(cancelled.what(), TMessageIcon::miInformation);
    return;
  }
  if (projectMode && results.Succeeded)
    ReloadProjectUnits();
  TResultsForm window(title, results);
  if (IUserInterface* ui = TIDEUtils::GetUserInterface())
    ui->ShowModal(window);
}

// The warning before the open project is saved; not asked without a project.
bool TCompReplaceExpert::ConfirmProjectReplace() {
  if (TIDEUtils::GetCurrentProjectFileName().empty())
    return true;
  return ConfirmWarning(FirstReplacer().Options().Caption(), true, false, Title(),
                        WarningChoiceSaver());
}

// The replacer is not touched here until the job has ended.
TRunResults TCompReplaceExpert::RunReplaceJob(TComponentReplacer& replacer) {
  TRunResults results;
  const std::string base = RunFolder(replacer.Options());
  auto diffs = std::make_shared<TDiffSpool>();
  RunUnderProgress([&](IProgress& view) {
    TReportProgress progress(replacer, view, base, *diffs);
    results.Succeeded = ReplaceObserved(replacer, progress);
    results.FilesChanged = progress.FilesChanged();
    results.ObjectsConverted = progress.ObjectsConverted();
  });
  results.NotConverted = replacer.NotConverted();
  results.FollowUps = replacer.FollowUps();
  results.LogPath = replacer.LastLogPath();
  OfferReport(results, replacer, base, std::move(diffs));
  return results;
}

// The results window's "Save Report...": the page of this run, from the
// replacer's lists (which stay until its next run: the window is modal) and
// the diffs the run kept.
void TCompReplaceExpert::OfferReport(TRunResults& results, TComponentReplacer& replacer,
                                     const std::string& base, std::shared_ptr<TDiffSpool> diffs) {
  TRunOutcome outcome;
  outcome.From = replacer.Options().SourceName;
  if (replacer.Options().Dest == TReplaceDest::rdProject)
    outcome.Project = TIDEUtils::GetCurrentProjectFileName();
  outcome.Success = results.Succeeded;
  results.ReportName = JoinPath(base, ReportFileName);
  results.SaveReport = [&replacer, outcome, base, diffs](const std::string& path) {
    WriteRunPage(path, replacer, outcome, base, *diffs);
  };
}

void TCompReplaceExpert::RunUnderProgress(const std::function<void(IProgress& view)>& work) const {
  if (IUserInterface* ui = TIDEUtils::GetUserInterface()) {
    ui->RunWithProgress(Title(), work);
    return;
  }
  TSilentProgress silent;
  work(silent);
}

void TCompReplaceExpert::ShowMessage(const std::string& text, TMessageIcon icon) const {
  if (IUserInterface* ui = TIDEUtils::GetUserInterface())
    ui->MessageBox(text, Title(), icon);
}

std::string TCompReplaceExpert::Title() const {
  return WizardTitle(FProductName);
}

// Lets the host pick up the rewritten units; project files and other
// modules are left alone.
void TCompReplaceExpert::ReloadProjectUnits() {
  const int count = TIDEUtils::GetProjectModuleCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = TIDEUtils::GetProjectModuleFileName(i);
    if (EndsText(name, ".PAS"))
      TIDEUtils::ReloadFile(name);
  }
}

// The project is reopened on every path, an exception of the restore
// included, since it was closed for the restore.
void TCompReplaceExpert::DoRestore(const std::string& undoFile) {
  const std::string title = Title();
  if (!ConfirmWarning(FirstReplacer().Options().Caption(), false, true, title,
                      WarningChoiceSaver()))
    return;
  const std::string projectFile = TIDEUtils::GetCurrentProjectFileName();
  TIDEUtils::CloseProjectGroup();
  TScopeExit reopen([&] { TIDEUtils::OpenProject(projectFile); });
  bool restored = false;
  try {
    restored = FirstReplacer().Restore(undoFile);
  } catch (const ENoRecordError& noRecord) {
    // An older version's undo file: the user sees what it names and decides.
    IUserInterface* ui = TIDEUtils::GetUserInterface();
    const std::string question = FirstLines(noRecord.Listing(), MaxQuestionLines);
    if (ui == nullptr || !ui->AskYesNo(question + "\n\n" + TextRestoreWithoutRecord, title))
      return;
    restored = FirstReplacer().Restore(undoFile, false, true);
  }
  if (restored)
    ShowMessage(TextRestoreDone, TMessageIcon::miInformation);
  else
    ShowMessage(RestoreFailedText(FirstReplacer().RestoreProblems()), TMessageIcon::miError);
}

void TCompReplaceExpert::HideProjectForms() {
  IModuleServices* modules = TIDEUtils::GetModuleServices();
  if (modules == nullptr)
    return;
  for (int i = 0; i < modules->ModuleCount(); ++i) {
    IModule* module = modules->Module(i);
    IEditor* editor = module ? FirstSourceEditor(*module) : nullptr;
    if (editor != nullptr && module->ModuleFileCount() > 1 && IsOwnedByCurrentProject(*module))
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
  return "Velmora." + FirstReplacer().Options().SourceName + "MigrationWizard." +
         RemoveAmpersands(FProductName);
}

std::string TCompReplaceExpert::GetName() const {
  return FirstReplacer().Options().Caption();
}

}  // namespace migwizard
