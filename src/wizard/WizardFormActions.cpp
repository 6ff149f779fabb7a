// What the user does in the wizard dialog, as a view forwards it: checking a
// radio or a box, typing, choosing from a history, checking units, browsing.
// Each action ends with the enabling rules brought up to date.
#include <algorithm>
#include <string>

#include "ide/IDEUtils.h"
#include "ide/IdeInterfaces.h"
#include "rtl/Exceptions.h"
#include "rtl/PathUtils.h"
#include "wizard/WizardForm.h"

namespace migwizard {

namespace {

const char* const UndoFilter = "Undo files (*.reu)|*.reu|All files (*.*)|*.*";
const char* const TextSelectDirectory = "Select directory";
const char* const RuleFilter = "Rule files (*.toml)|*.toml|All files (*.*)|*.*";

// The host's folder browser, opened with no initial folder; "" when cancelled.
std::string BrowseFolder(const TIDEUtils& host) {
  IUserInterface* ui = host.GetUserInterface();
  std::string folder;
  if (ui && ui->SelectFolder(TextSelectDirectory, folder))
    return folder;
  return std::string();
}

}  // namespace

void TWizardForm::CheckRadio(TCheckState& radio) {
  std::vector<TCheckState*> group = ModeRadios();
  const bool isMode = std::find(group.begin(), group.end(), &radio) != group.end();
  if (!isMode)
    group = {&rbDestProject, &rbDestFolder};
  Assert(std::find(group.begin(), group.end(), &radio) != group.end(),
         "CheckRadio: not a radio of the wizard");
  for (TCheckState* member : group)
    member->Checked = member == &radio;
  if (isMode)
    rbModeReplaceClick();
  UpdateActions();
}

bool TWizardForm::IsRadio(const TCheckState& control) {
  std::vector<TCheckState*> radios = ModeRadios();
  radios.push_back(&rbDestProject);
  radios.push_back(&rbDestFolder);
  return std::find(radios.begin(), radios.end(), &control) != radios.end();
}

void TWizardForm::SetChecked(TCheckState& box, bool checked) {
  Assert(!IsRadio(box), "SetChecked: a radio is checked with CheckRadio");
  box.Checked = checked;
  UpdateActions();
}

void TWizardForm::EditText(TEditState& box, const std::string& text) {
  box.Text = text;
  if (&box == &cbBackupDir)
    BackupDirChanged = true;
  UpdateActions();
}

void TWizardForm::PickHistory(TComboState& box, int index) {
  Assert(index >= 0 && index < static_cast<int>(box.Items.size()),
         "PickHistory: index out of range");
  EditText(box, box.Items[index]);
}

void TWizardForm::SetModuleChecked(int index, bool checked) {
  Assert(index >= 0 && index < static_cast<int>(lbModules.Items.size()),
         "SetModuleChecked: index out of range");
  lbModules.Checked.resize(lbModules.Items.size(), false);
  lbModules.Checked[index] = checked && IsModuleAvailable(index);
  UpdateActions();
}

void TWizardForm::btSelectClick() {
  SetAllModulesChecked(true);
  UpdateActions();
}

void TWizardForm::btDeselectClick() {
  SetAllModulesChecked(false);
  UpdateActions();
}

// Opens in the folder of the current undo file; the chosen file replaces it.
void TWizardForm::btRestoreBrowseClick() {
  IUserInterface* ui = Host.GetUserInterface();
  std::string fileName = ExtractFilePath(edUndoFile.Text);
  if (ui && ui->SelectFile("", UndoFilter, fileName))
    edUndoFile.Text = fileName;
  UpdateActions();
}

void TWizardForm::btBrowseFolderClick() {
  const std::string folder = BrowseFolder(Host);
  if (!folder.empty())
    cbDirectory.Text = folder;
  UpdateActions();
}

// Opens in the folder of the last rule file of the box; the chosen file is
// added after the others.
void TWizardForm::btRuleFilesBrowseClick() {
  IUserInterface* ui = Host.GetUserInterface();
  const std::vector<std::string> files = RuleFiles();
  std::string fileName = files.empty() ? std::string() : ExtractFilePath(files.back());
  if (ui && ui->SelectFile("", RuleFilter, fileName))
    edRuleFiles.Text = files.empty() ? fileName : edRuleFiles.Text + "; " + fileName;
  UpdateActions();
}

void TWizardForm::btBrowseBackFolderClick() {
  const std::string folder = BrowseFolder(Host);
  if (!folder.empty()) {
    cbBackupDir.Text = folder;
    BackupDirChanged = true;
  }
  UpdateActions();
}

TWizardButtonAction WizardButtonAction(std::string_view name) {
  struct TButtonAction {
    std::string_view Name;
    TWizardButtonAction Action;
  };
  static const TButtonAction actions[] = {
      {"actBack", [](TWizardForm& form) { form.PrevStep(); }},
      {"actNext", [](TWizardForm& form) { form.NextStep(); }},
      {"actFinish", [](TWizardForm& form) { form.actFinishExecute(); }},
      {"btCancel", [](TWizardForm& form) { form.btCancelClick(); }},
      {"btSelect", [](TWizardForm& form) { form.btSelectClick(); }},
      {"btDeselect", [](TWizardForm& form) { form.btDeselectClick(); }},
      {"btRestoreBrowse", [](TWizardForm& form) { form.btRestoreBrowseClick(); }},
      {"btBrowseFolder", [](TWizardForm& form) { form.btBrowseFolderClick(); }},
      {"btBrowseBackFolder", [](TWizardForm& form) { form.btBrowseBackFolderClick(); }},
      {"btRuleFilesBrowse", [](TWizardForm& form) { form.btRuleFilesBrowseClick(); }},
      {"btPreview", [](TWizardForm& form) { form.btPreviewClick(); }},
  };
  for (const TButtonAction& entry : actions) {
    if (entry.Name == name)
      return entry.Action;
  }
  return nullptr;
}

}  // namespace migwizard
