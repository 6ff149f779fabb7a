// The end of the wizard dialog: the summaries of the last page, the choices
// handed to the options on Finish (and to a preview before it), and the
// user's rule files.
#include <sstream>
#include <string>
#include <vector>

#include "engine/ReplaceOptions.h"
#include "rtl/StrUtils.h"
#include "wizard/WizardForm.h"

namespace migwizard {

namespace {

const char RuleFileSeparator = ';';
const char* const Blanks = " \t";

}  // namespace

void TWizardForm::ShowReplaceSummary() {
  std::string text = "Mode: " + ChosenModeName() + "\n\n";
  text += "Scan destination: ";
  if (rbDestProject.Checked)
    text += "Current open project\n\n";
  else
    text += FormatText("Folder \"%s\"\n\n", {cbDirectory.Text});
  if (chMakeBackup.Checked)
    text += FormatText("Backup dir: \"%s\"\n\n", {GetBackupDir()});
  if (chWriteLog.Checked) {
    text += "Write log file\n\n";
    if (chViewLog.Checked)
      text += "View log afer replace\n\n";
  }
  for (const std::string& file : RuleFiles())
    text += FormatText("Rule file: \"%s\"\n\n", {file});
  if (chRenameInCode.Checked)
    text += "Rename properties in code\n\n";
  if (rbDestProject.Checked) {
    text += "Units list:\n";
    for (std::size_t i = 0; i < lbModules.Items.size(); ++i) {
      if (IsModuleChecked(i))
        text += lbModules.Items[i] + "\n";
    }
  }
  lSummary.Caption = text;
}

void TWizardForm::ShowRestoreSummary() {
  lSummary.Caption = "Mode: ";
  lSummary.Caption += "Restore original files from backup\n\n";
  lSummary.Caption += FormatText("Undo file: \"%s\"\n\n", {edUndoFile.Text});
}

void TWizardForm::actFinishExecute() {
  if (!rbModeRestore.Checked && FUseRuleFiles && !FUseRuleFiles(RuleFiles()))
    return;
  CopyChoices(Options());
  if (rbDestProject.Checked)
    CopyUnitList();
  AddToHistory(cbDirectory);
  AddToHistory(cbBackupDir);
  SetModalResult(TModalResult::mrOk);
}

void TWizardForm::CopyChoices(TReplaceOptions& options) const {
  options.Dest = rbDestProject.Checked ? TReplaceDest::rdProject : TReplaceDest::rdFolder;
  if (rbDestProject.Checked)
    options.UnitList = CheckedUnitsText();
  options.Directory = cbDirectory.Text;
  options.IncludeSubDirs = chSubDirs.Checked;
  options.MakeBackup = chMakeBackup.Checked;
  options.BackupDir = GetBackupDir();
  options.WriteLog = chWriteLog.Checked;
  options.ViewLog = chViewLog.Checked;
  options.RenamePropertiesInCode = chRenameInCode.Checked;
}

// The checked units, each followed by CR LF.
std::string TWizardForm::CheckedUnitsText() const {
  std::string text;
  for (std::size_t i = 0; i < lbModules.Items.size(); ++i) {
    if (IsModuleChecked(i))
      text += lbModules.Items[i] + "\r\n";
  }
  return text;
}

// Keeps the checked units only, as the options now hold them.
void TWizardForm::CopyUnitList() {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < lbModules.Items.size(); ++i) {
    if (IsModuleChecked(i))
      kept.push_back(lbModules.Items[i]);
  }
  lbModules.Items = std::move(kept);
  SetAllModulesChecked(true);
}

void TWizardForm::btPreviewClick() {
  if (FPreview)
    FPreview();
}

std::vector<std::string> TWizardForm::RuleFiles() const {
  std::vector<std::string> files;
  if (!FUseRuleFiles)
    return files;
  std::istringstream list(edRuleFiles.Text);
  std::string file;
  while (std::getline(list, file, RuleFileSeparator)) {
    const auto first = file.find_first_not_of(Blanks);
    if (first != std::string::npos)
      files.push_back(file.substr(first, file.find_last_not_of(Blanks) - first + 1));
  }
  return files;
}

}  // namespace migwizard
