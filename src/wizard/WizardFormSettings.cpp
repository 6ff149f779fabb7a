// The values the wizard dialog remembers between runs, in the settings
// section the expert passes: its position, the two folder histories, the last
// mode, the undo file the last run left, the user's rule files and exclusion
// patterns, and the project the target folder was chosen with.
#include <string>

#include "engine/BackupRestore.h"
#include "rtl/IniSettings.h"
#include "rtl/PathUtils.h"
#include "wizard/WizardForm.h"

namespace migwizard {

void TWizardForm::ReadSettings(const TIniSettings& iniFile, const std::string& section) {
  Left = iniFile.ReadInteger(section, "Left", Left);
  Top = iniFile.ReadInteger(section, "Top", Top);
  cbDirectory.Items = HistoryFromText(iniFile.ReadString(section, "DirHistory", ""));
  cbBackupDir.Items = HistoryFromText(iniFile.ReadString(section, "BackDirHistory", ""));
  const bool replace = iniFile.ReadBool(section, "ReplaceMode", rbModeReplace.Checked);
  CheckRadio(replace ? rbModeReplace : rbModeRestore);
  edUndoFile.Text = iniFile.ReadString(section, "LastUndo", "");
  edRuleFiles.Text = iniFile.ReadString(section, "RuleFiles", "");
  edExclude.Text = iniFile.ReadString(section, "Exclude", "");
  DirectoryProject = iniFile.ReadString(section, "DirProject", "");
}

void TWizardForm::WriteSettings(TIniSettings& iniFile, const std::string& section) const {
  iniFile.WriteInteger(section, "Left", Left);
  iniFile.WriteInteger(section, "Top", Top);
  iniFile.WriteString(section, "DirHistory", HistoryText(cbDirectory.Items));
  iniFile.WriteString(section, "BackDirHistory", HistoryText(cbBackupDir.Items));
  iniFile.WriteBool(section, "ReplaceMode", rbModeReplace.Checked);
  const std::string lastUndo =
      chMakeBackup.Checked ? JoinPath(GetBackupDir(), UndoFileName) : std::string();
  iniFile.WriteString(section, "LastUndo", lastUndo);
  iniFile.WriteString(section, "RuleFiles", edRuleFiles.Text);
  iniFile.WriteString(section, "Exclude", edExclude.Text);
  iniFile.WriteString(section, "DirProject", ProjectFileName);
}

}  // namespace migwizard
