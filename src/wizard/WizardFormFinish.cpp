// The end of the wizard dialog: the summaries of the last page, the choices
// handed to the options on Finish (and to a preview before it), the user's
// rule files and exclusion patterns.
#include <sstream>
#include <string>
#include <vector>

#include "engine/ReplaceOptions.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardSummary.h"

namespace migwizard {

namespace {

const char ListSeparator = ';';
const char* const Blanks = " \t";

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

// What Finish would hand the run, as the summary shows it: the choices as
// CopyChoices makes them.
void TWizardForm::ShowReplaceSummary() {
  lblStep5.Caption = TextReplaceStep;
  lblFinalNote.Caption = TextReplaceNote;
  TReplaceOptions choices = Options();
  CopyChoices(choices);
  TReplaceSummary summary{ChosenModeName(), choices, RuleFiles(), {}, {}};
  for (std::size_t i = 0; i < lbModules.Items.size(); ++i) {
    if (IsModuleChecked(i))
      summary.Units.push_back(lbModules.Items[i]);
    else if (!IsModuleAvailable(i))
      summary.MissingUnits.push_back(lbModules.Items[i]);
  }
  lSummary.Caption = ReplaceSummaryText(summary);
}

void TWizardForm::ShowRestoreSummary() {
  lblStep5.Caption = TextRestoreStep;
  lblFinalNote.Caption = TextRestoreNote;
  lSummary.Caption = RestoreSummaryText(edUndoFile.Text);
}

void TWizardForm::actFinishExecute() {
  if (!rbModeRestore.Checked && UseRuleFiles && !UseRuleFiles(RuleFiles()))
    return;
  CopyChoices(Options());
  ChosenUnits.clear();
  if (rbDestProject.Checked) {
    ChosenUnits = CheckedUnits();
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
  if (Preview)
    Preview();
}

std::vector<std::string> TWizardForm::RuleFiles() const {
  if (!UseRuleFiles)
    return {};
  return SplitList(edRuleFiles.Text);
}

std::vector<std::string> TWizardForm::ExcludePatterns() const {
  return SplitList(edExclude.Text);
}

}  // namespace migwizard
