#include "wizard/WizardForm.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/BackupNames.h"
#include "engine/ReplaceOptions.h"
#include "ide/IDEUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextCaption = "%s - Step %d of %d";
const char* const TextNoUndoFile = "Undo file \"%s\" does not exist.";
const char* const TextNoTargetDir = "Target directory \"%s\" does not exist.";
const char* const TextNoUnitSelected = "At least one unit should be selected.";
const char* const BackupFolderName = "RBackup";
const char* const TextFileNotFound = "file not found";

void SetControl(TControlState& control, const char* caption) {
  control.Caption = caption;
}

void SetCheck(TCheckState& control, const char* caption, bool checked) {
  control.Caption = caption;
  control.Checked = checked;
}

}  // namespace

TWizardForm::TWizardForm() {
  InitWelcomePage();
  InitRestorePage();
  InitDestinationPage();
  InitUnitsPage();
  InitFolderPage();
  InitOptionsPage();
  InitFinalPage();
  InitButtons();
}

std::unique_ptr<TWizardForm> TWizardForm::Create() {
  return std::make_unique<TWizardForm>();
}

void TWizardForm::InitWelcomePage() {
  SetControl(lblWelcome, "Welcome to Migration Wizard");
  SetControl(lblStep1Note,
             "If any problem occurs during the migration process, you can restore your project "
             "from backup files. However, it is highly recommended to make a reserved copy of your "
             "project before running the migration process.");
  SetControl(lblStep1, "Step 1 - Select mode");
  SetCheck(rbModeReplace, "&Replace BDE components", true);
  SetCheck(rbModeRestore, "R&estore original files from backup", false);
}

void TWizardForm::InitRestorePage() {
  SetControl(lblStep2Restore, "Step 2 - Select backup file");
  SetControl(lblUndoFile, "&Backup file:");
  SetControl(btRestoreBrowse, "Bro&wse...");
  SetControl(lblRestoreNote,
             "Note: Backup file is created while replacing if 'Make backup' option is selected.");
}

void TWizardForm::InitDestinationPage() {
  SetControl(lblStep2Replace, "Step 2 - Select location of files to search");
  SetCheck(rbDestProject, "&Current open project", true);
  SetCheck(rbDestFolder, "&Disk folder", false);
  SetControl(lblDestNote,
             "Note: Using 'Current open project' option gives more information about files.");
}

void TWizardForm::InitUnitsPage() {
  SetControl(lblStep3Proj, "Step 3 - Select units to replace components");
  SetControl(btSelect, "Select All");
  SetControl(btDeselect, "Deselect All");
}

void TWizardForm::InitFolderPage() {
  SetControl(lblStep3Dir, "Step 3 - Select folder to search units");
  SetControl(lblDirectory, "Target &folder:");
  SetControl(btBrowseFolder, "&Browse...");
  SetCheck(chSubDirs, "Include &subfolders", false);
}

void TWizardForm::InitOptionsPage() {
  SetControl(lblStep4, "Step 4 - Set advanced options");
  SetCheck(chMakeBackup, "&Make backup", true);
  SetControl(lBackupFolder, "Backup &folder:");
  SetControl(btBrowseBackFolder, "&Browse...");
  SetCheck(chWriteLog, "&Write log", true);
  SetControl(lblLogNote,
             "Note: Log file will be placed in project folder or target folder you selected.");
  SetCheck(chViewLog, "View log after replace", false);
  SetControl(lblRuleFiles, "R&ule files:");
  SetControl(btRuleFilesBrowse, "Br&owse...");
  SetControl(lblExclude, "E&xclude:");
  SetCheck(chRenameInCode, "Rename &properties in code as in the forms", false);
}

// The step title and the note follow the mode; the summaries set them.
void TWizardForm::InitFinalPage() {
  SetControl(lblSummary, "Summary:");
  SetControl(btPreview, "&Preview...");
}

void TWizardForm::InitButtons() {
  SetControl(actBack, "< Bac&k");
  SetControl(actNext, "&Next >");
  SetControl(actFinish, "Finis&h");
  SetControl(btCancel, "C&ancel");
}

std::vector<TNamedControl> TWizardForm::Controls() {
  std::vector<TNamedControl> controls = {
      {"lblWelcome", &lblWelcome},
      {"Label2", &Label2},
      {"lblStep1Note", &lblStep1Note},
      {"lblStep1", &lblStep1},
  };
  for (const TNamedControl& mode : ModeControls())
    controls.push_back(mode);
  controls.insert(controls.end(), {
                                      {"lblStep2Restore", &lblStep2Restore},
                                      {"lblUndoFile", &lblUndoFile},
                                      {"edUndoFile", &edUndoFile},
                                      {"btRestoreBrowse", &btRestoreBrowse},
                                      {"lblRestoreNote", &lblRestoreNote},
                                      {"lblStep2Replace", &lblStep2Replace},
                                      {"rbDestProject", &rbDestProject},
                                      {"rbDestFolder", &rbDestFolder},
                                      {"lblDestNote", &lblDestNote},
                                      {"lblStep3Proj", &lblStep3Proj},
                                      {"lbModules", &lbModules},
                                      {"btSelect", &btSelect},
                                      {"btDeselect", &btDeselect},
                                      {"lblStep3Dir", &lblStep3Dir},
                                      {"lblDirectory", &lblDirectory},
                                      {"cbDirectory", &cbDirectory},
                                      {"btBrowseFolder", &btBrowseFolder},
                                      {"chSubDirs", &chSubDirs},
                                      {"lblStep4", &lblStep4},
                                      {"chMakeBackup", &chMakeBackup},
                                      {"lBackupFolder", &lBackupFolder},
                                      {"cbBackupDir", &cbBackupDir},
                                      {"btBrowseBackFolder", &btBrowseBackFolder},
                                      {"chWriteLog", &chWriteLog},
                                      {"lblLogNote", &lblLogNote},
                                      {"chViewLog", &chViewLog},
                                      {"lblRuleFiles", &lblRuleFiles},
                                      {"edRuleFiles", &edRuleFiles},
                                      {"btRuleFilesBrowse", &btRuleFilesBrowse},
                                      {"lblExclude", &lblExclude},
                                      {"edExclude", &edExclude},
                                      {"chRenameInCode", &chRenameInCode},
                                      {"lblStep5", &lblStep5},
                                      {"lblFinalNote", &lblFinalNote},
                                      {"lblSummary", &lblSummary},
                                      {"lSummary", &lSummary},
                                      {"btPreview", &btPreview},
                                      {"actBack", &actBack},
                                      {"actNext", &actNext},
                                      {"actFinish", &actFinish},
                                      {"btCancel", &btCancel},
                                  });
  return controls;
}

TControlState* TWizardForm::FindControl(std::string_view name) {
  for (const TNamedControl& entry : Controls()) {
    if (entry.Name == name)
      return entry.Control;
  }
  return nullptr;
}

std::string WizardTitle(const std::string& productName) {
  return RemoveAmpersands(productName) + " Migration Wizard";
}

TReplaceOptions& TWizardForm::Options() const {
  Assert(ExpertOptions != nullptr, "The wizard has no options");
  // Assert throws when the options are missing; the analyzer cannot see it.
  return *ExpertOptions;  // NOLINT(clang-analyzer-core.uninitialized.UndefReturn)
}

void TWizardForm::ShowWarning(const std::string& text) const {
  if (IUserInterface* ui = Host.GetUserInterface())
    ui->MessageBox(text, WizardTitle(ProductName), TMessageIcon::miWarning);
}

// --- Showing and moving between pages ---

void TWizardForm::FormShow() {
  const TReplaceOptions& options = Options();
  ProjectFileName = Host.GetCurrentProjectFileName();
  const bool hasProject = !ProjectFileName.empty();
  rbDestProject.Enabled = hasProject;
  rbDestProject.Checked = hasProject && options.Dest == TReplaceDest::rdProject;
  rbDestFolder.Checked = !hasProject || options.Dest == TReplaceDest::rdFolder;
  cbDirectory.Text = InitialDirectory();
  chSubDirs.Checked = options.IncludeSubDirs;
  cbBackupDir.Text.clear();
  chMakeBackup.Checked = options.MakeBackup;
  chWriteLog.Checked = options.WriteLog;
  chViewLog.Checked = options.ViewLog;
  chRenameInCode.Checked = options.RenamePropertiesInCode;
  FActivePage = TWizardPage::Step1Sheet;
  UpdateCaption();
  UpdateActions();
}

// The remembered target folder, unless it was chosen with another project
// open: then the open project's folder (none without a project).
std::string TWizardForm::InitialDirectory() const {
  const std::string& remembered = Options().Directory;
  if (remembered.empty() || ProjectFileName == DirectoryProject)
    return remembered;
  return ExtractFileDir(ProjectFileName);
}

void TWizardForm::GoTo(TWizardPage page) {
  FActivePage = page;
}

TPageRoute TWizardForm::Route() const {
  return {rbModeRestore.Checked, rbDestProject.Checked};
}

// Each page's checks and preparations before the route goes on.
void TWizardForm::NextStep() {
  switch (FActivePage) {
    case TWizardPage::Step2RestoreSheet:
      NextFromUndoFile();
      break;
    case TWizardPage::Step2ReplaceSheet:
      if (rbDestProject.Checked)
        FillModuleList();
      GoTo(PageAfter(FActivePage, Route()));
      break;
    case TWizardPage::Step3ProjSheet:
      NextFromUnits();
      break;
    case TWizardPage::Step3DirSheet:
      NextFromFolder();
      break;
    case TWizardPage::Step4Sheet:
      ShowReplaceSummary();
      GoTo(PageAfter(FActivePage, Route()));
      break;
    case TWizardPage::Step1Sheet:
    case TWizardPage::FinalStepSheet:
      GoTo(PageAfter(FActivePage, Route()));
      break;
  }
  UpdateCaption();
  UpdateActions();
}

void TWizardForm::NextFromUndoFile() {
  if (DefaultFileSystem().FileExists(edUndoFile.Text)) {
    ShowRestoreSummary();
    GoTo(PageAfter(FActivePage, Route()));
    return;
  }
  ShowWarning(FormatText(TextNoUndoFile, {edUndoFile.Text}));
  ActiveControl = "edUndoFile";
}

void TWizardForm::NextFromUnits() {
  if (!CheckModulesSelected())
    return;
  SetDefaultBackupDir();
  GoTo(PageAfter(FActivePage, Route()));
}

void TWizardForm::NextFromFolder() {
  if (DefaultFileSystem().FolderExists(cbDirectory.Text)) {
    SetDefaultBackupDir();
    GoTo(PageAfter(FActivePage, Route()));
    return;
  }
  ShowWarning(FormatText(TextNoTargetDir, {cbDirectory.Text}));
  ActiveControl = "cbDirectory";
}

void TWizardForm::PrevStep() {
  GoTo(PageBefore(FActivePage, Route()));
  UpdateCaption();
  UpdateActions();
}

// --- Caption and enabling ---

int TWizardForm::GetStepNumber() const {
  return StepNumber(FActivePage, Route());
}

int TWizardForm::GetStepCount() const {
  return StepCount(Route());
}

void TWizardForm::UpdateCaption() {
  Caption = FormatText(TextCaption, {WizardTitle(ProductName), std::to_string(GetStepNumber()),
                                     std::to_string(GetStepCount())});
}

void TWizardForm::rbModeReplaceClick() {
  UpdateCaption();
}

void TWizardForm::UpdateActions() {
  actBack.Enabled = FActivePage != TWizardPage::Step1Sheet;
  UpdateNextEnabled();
  actFinish.Enabled = FActivePage == TWizardPage::FinalStepSheet;
  lBackupFolder.Enabled = chMakeBackup.Checked;
  cbBackupDir.Enabled = chMakeBackup.Checked;
  btBrowseBackFolder.Enabled = chMakeBackup.Checked;
  chViewLog.Enabled = chWriteLog.Checked;
  lblLogNote.Enabled = chWriteLog.Checked;
  const bool rules = static_cast<bool>(UseRuleFiles);
  for (TControlState* control : {&lblRuleFiles, &btRuleFilesBrowse})
    control->Visible = rules;
  edRuleFiles.Visible = rules;
  btPreview.Visible = Preview && !rbModeRestore.Checked;
}

void TWizardForm::UpdateNextEnabled() {
  switch (FActivePage) {
    case TWizardPage::Step2RestoreSheet:
      actNext.Enabled = !edUndoFile.Text.empty();
      break;
    case TWizardPage::Step3DirSheet:
      actNext.Enabled = !cbDirectory.Text.empty();
      break;
    default:
      actNext.Enabled = FActivePage != TWizardPage::FinalStepSheet;
      break;
  }
}

// --- Units, backup folder, histories ---

void TWizardForm::FillModuleList() {
  if (!lbModules.Items.empty())
    return;
  const int count = Host.GetProjectModuleCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = Host.GetProjectModuleFileName(i);
    if (name.empty() || !EndsText(name, ".PAS"))
      continue;
    // The host gives a unit whose file it found with its full path.
    const bool found = IsAbsolutePath(name) && DefaultFileSystem().FileExists(name);
    lbModules.Items.push_back(ExtractFileName(NativePath(name)));
    lbModules.Unavailable.push_back(!found);
    lbModules.Notes.emplace_back(found ? "" : TextFileNotFound);
  }
  SetAllModulesChecked(true);
}

bool TWizardForm::CheckModulesSelected() {
  const auto& checks = lbModules.Checked;
  if (std::find(checks.begin(), checks.end(), true) != checks.end())
    return true;
  ShowWarning(TextNoUnitSelected);
  ActiveControl = "lbModules";
  return false;
}

void TWizardForm::SetAllModulesChecked(bool checked) {
  lbModules.Checked.assign(lbModules.Items.size(), false);
  for (std::size_t i = 0; i < lbModules.Items.size(); ++i)
    lbModules.Checked[i] = checked && IsModuleAvailable(i);
}

// An entry without a check of its own counts as unchecked.
bool TWizardForm::IsModuleChecked(std::size_t index) const {
  return index < lbModules.Checked.size() && lbModules.Checked[index] && IsModuleAvailable(index);
}

bool TWizardForm::IsModuleAvailable(std::size_t index) const {
  return index >= lbModules.Unavailable.size() || !lbModules.Unavailable[index];
}

std::string TWizardForm::BaseFolder() const {
  return rbDestProject.Checked ? ExtractFilePath(ProjectFileName) : cbDirectory.Text;
}

void TWizardForm::SetDefaultBackupDir() {
  if (BackupDirChanged)
    return;
  cbBackupDir.Text = JoinPath(BaseFolder(), BackupFolderName);
}

std::string TWizardForm::GetBackupDir() const {
  return ResolveBackupDir(BaseFolder(), cbBackupDir.Text);
}

void TWizardForm::AddToHistory(TComboState& box) {
  AddFolderToHistory(box.Items, box.Text);
}

void TWizardForm::btCancelClick() {
  SetModalResult(TModalResult::mrCancel);
}

void TWizardForm::FormClose() {
  lbModules.Items.clear();
  lbModules.Checked.clear();
  lbModules.Unavailable.clear();
  lbModules.Notes.clear();
}

void TWizardForm::SetDescription(const std::string& sourceName, const std::string& product) {
  Label2.Caption = FormatText(TextWizardFormLabel, {product, sourceName, product});
}

}  // namespace migwizard
