// The values the wizard dialog remembers between runs, in the settings
// section the expert passes: its position, the two folder histories, the last
// mode, the undo file the last run left and the user's rule files.
#include <string>
#include <vector>

#include "engine/BackupRestore.h"
#include "rtl/IniSettings.h"
#include "rtl/PathUtils.h"
#include "rtl/StringList.h"
#include "wizard/WizardForm.h"

namespace migwizard {

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  TStringList lines;
  lines.SetText(text);
  std::vector<std::string> result;
  for (int i = 0; i < lines.Count(); ++i)
    result.push_back(lines[i]);
  return result;
}

// Every entry followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

}  // namespace

void TWizardForm::ReadSettings(const TIniSettings& iniFile, const std::string& section) {
  Left = iniFile.ReadInteger(section, "Left", Left);
  Top = iniFile.ReadInteger(section, "Top", Top);
  cbDirectory.Items = SplitLines(iniFile.ReadString(section, "DirHistory", ""));
  cbBackupDir.Items = SplitLines(iniFile.ReadString(section, "BackDirHistory", ""));
  const bool replace = iniFile.ReadBool(section, "ReplaceMode", rbModeReplace.Checked);
  CheckRadio(replace ? rbModeReplace : rbModeRestore);
  edUndoFile.Text = iniFile.ReadString(section, "LastUndo", "");
  edRuleFiles.Text = iniFile.ReadString(section, "RuleFiles", "");
}

void TWizardForm::WriteSettings(TIniSettings& iniFile, const std::string& section) const {
  iniFile.WriteInteger(section, "Left", Left);
  iniFile.WriteInteger(section, "Top", Top);
  iniFile.WriteString(section, "DirHistory", JoinLines(cbDirectory.Items));
  iniFile.WriteString(section, "BackDirHistory", JoinLines(cbBackupDir.Items));
  iniFile.WriteBool(section, "ReplaceMode", rbModeReplace.Checked);
  const std::string lastUndo =
      chMakeBackup.Checked ? JoinPath(GetBackupDir(), UndoFileName) : std::string();
  iniFile.WriteString(section, "LastUndo", lastUndo);
  iniFile.WriteString(section, "RuleFiles", edRuleFiles.Text);
}

}  // namespace migwizard
