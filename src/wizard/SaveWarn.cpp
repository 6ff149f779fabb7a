#include "wizard/SaveWarn.h"

#include "rtl/IniSettings.h"

namespace migwizard {

namespace {

const char* const TextProjectHidden = "Project forms will be hidden.";
const char* const TextProjectClosed = "Current project will be closed.";
const char* const TextProjectSaved = "Current project will be saved. Continue?";
const char* const TextFilesRestored = "Old files will be restored from backup. Continue?";

// Rows by project mode (false, true), then restore (false, true).
const TWarningKind WarningKinds[2][2] = {
    {{"ReplaceDirWarn", TextProjectClosed, TextProjectSaved},
     {"RestoreDirWarn", TextProjectClosed, TextFilesRestored}},
    {{"ReplaceProjWarn", TextProjectHidden, TextProjectSaved},
     {"RestoreProjWarn", TextProjectClosed, TextFilesRestored}},
};

}  // namespace

TSaveWarnForm::TSaveWarnForm() {
  lblWarn.Caption = "All modified files will be saved. Continue?";
  Label2.Caption = "Note:";
  chkDontAsk.Caption = "&Don't ask me this again";
  OKBtn.Caption = "&Yes";
  CancelBtn.Caption = "&No";
}

std::vector<TNamedControl> TSaveWarnForm::Controls() {
  return {{"Image1", &Image1},      {"lblWarn", &lblWarn},       {"Label2", &Label2},
          {"lblNote", &lblNote},    {"chkDontAsk", &chkDontAsk}, {"OKBtn", &OKBtn},
          {"CancelBtn", &CancelBtn}};
}

const TWarningKind& WarningKindFor(bool projectMode, bool restore) {
  return WarningKinds[projectMode ? 1 : 0][restore ? 1 : 0];
}

bool ConfirmWarning(IUserInterface* ui, TIniSettings& iniFile, const std::string& section,
                    bool projectMode, bool restore, const std::string& caption,
                    const TSaveSettings& save) {
  const TWarningKind& kind = WarningKindFor(projectMode, restore);
  if (!iniFile.ReadBool(section, kind.ValueName, true))
    return true;
  if (!ui)
    return false;
  TSaveWarnForm form;
  form.Caption = caption.empty() ? section : caption;
  form.lblNote.Caption = kind.Note;
  form.lblWarn.Caption = kind.Question;
  if (ui->ShowModal(form) != TModalResult::mrYes)
    return false;
  iniFile.WriteBool(section, kind.ValueName, !form.chkDontAsk.Checked);
  if (save)
    save(iniFile);
  else
    iniFile.Save();
  return true;
}

bool ConfirmWarning(IUserInterface* ui, const std::string& section, bool projectMode, bool restore,
                    const std::string& caption, const TSaveSettings& save) {
  TIniSettings iniFile = TIniSettings::OpenDefault();
  return ConfirmWarning(ui, iniFile, section, projectMode, restore, caption, save);
}

}  // namespace migwizard
