// The end of the wizard dialog: the summaries of the last page, the choices
// handed to the options on Finish (and to a preview before it), the user's
// rule files and exclusion patterns.
#include <sstream>
#include <string>
#include <vector>

#include "engine/ReplaceOptions.h"
#include "rtl/StrUtils.h"
#include "wizard/WizardForm.h"

namespace migwizard {

namespace {

const char ListSeparator = ';';
const char* const Blanks = " \t";
const char* const TextReplaceStep = "Step 5 - Start units converting";
const char* const TextReplaceNote =
    "If you want to review or change any settings, click Back. Otherwise click Finish to start "
    "replacing.";
const char* const TextRestoreStep = "Step 3 - Start restoring files";
const char* const TextRestoreNote =
    "If you want to review or change any settings, click Back. Otherwise click Finish to start "
    "restoring.";

// The entries of a list separated by ";", without blanks around them; empty
// entries are dropped.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> entries;
  std::istringstream list(text);
  std::string entry;
  while (std::getline(list, entry, ListSeparator)) {
    const auto first = entry.find_first_not_of(Blanks);
    if (first != std::string::npos)
      entries.push_back(entry.substr(first, entry.find_last_not_of(Blanks) - first + 1));
  }
  return entries;
}

}  // namespace

void TWizardForm::ShowReplaceSummary() {
  lblStep5.Caption = TextReplaceStep;
  lblFinalNote.Caption = TextReplaceNote;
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
  for (const std::string& pattern : ExcludePatterns())
    text += FormatText("Exclude: \"%s\"\n\n", {pattern});
  if (chRenameInCode.Checked)
    text += "Rename properties in code\n\n";
  if (rbDestProject.Checked)
    text += UnitsSummary();
  lSummary.Caption = text;
}

// The checked units, then those left out because their file is missing.
std::string TWizardForm::UnitsSummary() const {
  std::string text = "Units list:\n";
  std::string missing;
  for (std::size_t i = 0; i < lbModules.Items.size(); ++i) {
    if (IsModuleChecked(i))
      text += lbModules.Items[i] + "\n";
    else if (!IsModuleAvailable(i))
      missing += lbModules.Items[i] + "\n";
  }
  if (!missing.empty())
    text += "\nWarning: left out, file not found:\n" + missing;
  return text;
}

void TWizardForm::ShowRestoreSummary() {
  lblStep5.Caption = TextRestoreStep;
  lblFinalNote.Caption = TextRestoreNote;
  lSummary.Caption = "Mode: ";
  lSummary.Caption += "Restore original files from backup\n\n";
  lSummary.Caption += FormatText("Undo file: \"%s\"\n\n", {edUndoFile.Text});
}

void TWizardForm::actFinishExecute() {
  if (!rbModeRestore.Checked && FUseRuleFiles && !FUseRuleFiles(RuleFiles()))
    return;
  CopyChoices(Options());
  FChosenUnits.clear();
  if (rbDestProject.Checked) {
    FChosenUnits = CheckedUnits();
    CopyUnitList();
  }
  AddToHistory(cbDirectory);
  AddToHistory(cbBackupDir);
  SetModalResult(TModalResult::mrOk);
}

void TWizardForm::CopyChoices(TReplaceOptions& options) const {
  options.Dest = rbDestProject.Checked ? TReplaceDest::rdProject : TReplaceDest::rdFolder;
  options.Directory = cbDirectory.Text;
  options.IncludeSubDirs = chSubDirs.Checked;
  options.MakeBackup = chMakeBackup.Checked;
  options.BackupDir = GetBackupDir();
  options.WriteLog = chWriteLog.Checked;
  options.ViewLog = chViewLog.Checked;
  options.Exclude = ExcludePatterns();
  options.RenamePropertiesInCode = chRenameInCode.Checked;
}

std::vector<std::string> TWizardForm::CheckedUnits() const {
  std::vector<std::string> units;
  for (std::size_t i = 0; i < lbModules.Items.size(); ++i) {
    if (IsModuleChecked(i))
      units.push_back(lbModules.Items[i]);
  }
  return units;
}

// Keeps the checked units only: the units the run converts.
void TWizardForm::CopyUnitList() {
  lbModules.Items = CheckedUnits();
  lbModules.Unavailable.clear();
  lbModules.Notes.clear();
  SetAllModulesChecked(true);
}

void TWizardForm::btPreviewClick() {
  if (FPreview)
    FPreview();
}

std::vector<std::string> TWizardForm::RuleFiles() const {
  if (!FUseRuleFiles)
    return {};
  return SplitList(edRuleFiles.Text);
}

std::vector<std::string> TWizardForm::ExcludePatterns() const {
  return SplitList(edExclude.Text);
}

}  // namespace migwizard
