// TWizardForm: the model of the migration wizard's modal, multi-page dialog.
// The user chooses the mode (replace components, or restore original files
// from an undo file), the files (the units of the open project, or a disk
// folder) and the options of the run; each step is validated, a summary is
// composed, and Finish copies the choices into the shared TReplaceOptions.
// Where the expert offers them, the options page takes the user's rule files
// and the summary page previews the run.
// The dialog also remembers its own values (position, folder histories, last
// mode, last undo file) in the settings section the expert gives it.
//
// The model holds every control as state (DialogControls.h) under the
// control's name. A view shows that state, forwards the user's actions to the
// operations below and calls UpdateActions when it is idle; the operations
// keep the enabling rules current themselves as well. Messages, the file
// picker and the folder browser go through the host's user interface
// (Host, set by the expert); without one, messages are not shown and the
// pickers do nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ide/IDEUtils.h"
#include "ide/IdeInterfaces.h"
#include "wizard/DialogControls.h"
#include "wizard/FolderHistory.h"
#include "wizard/WizardPageFlow.h"

namespace migwizard {

class TIniSettings;
class TReplaceOptions;

// The description on the first page: product, source name, product.
inline constexpr const char* TextWizardFormLabel =
    "Wizard facilitates converting your application to %s. It replaces all standard %s "
    "components to corresponding %s components. You may need to make some changes manually to "
    "compile your application successfully.";

// The mode code GetMode returns for a restore; other codes index the
// component families (SetReplaceFamilies).
inline constexpr int RestoreMode = 100;

class TWizardForm;
// The dialog class the expert creates for each run.
using TWizardFormClass = std::unique_ptr<TWizardForm> (*)();

// The one title of the wizard and of every box it and its expert show:
// the product name (without "&" marks) followed by " Migration Wizard".
std::string WizardTitle(const std::string& productName);

class TWizardForm : public TDialogModel {
 public:
  TWizardForm();
  ~TWizardForm() override = default;
  TWizardForm(const TWizardForm&) = delete;
  TWizardForm& operator=(const TWizardForm&) = delete;

  static std::unique_ptr<TWizardForm> Create();

  // The size of the dialog's client area; it is centred on the screen.
  static constexpr int ClientWidth = 468;
  static constexpr int ClientHeight = 324;

  // --- Fields that are not controls ---
  // The open project's file name when the dialog was shown; empty when none.
  std::string ProjectFileName;
  // Product name without "&" marks, set by the expert; used in the caption.
  std::string ProductName;
  // The host the expert works with: its project and its user interface.
  TIDEUtils Host;
  // The shared options (not owned), set by the expert before ReadSettings.
  TReplaceOptions* ExpertOptions = nullptr;
  // The units Finish chose (project mode): the units the run converts.
  std::vector<std::string> ChosenUnits;
  // Set when the user changes the backup folder box or browses for it.
  bool BackupDirChanged = false;
  // The project that was open when the remembered target folder was chosen
  // (empty: none). Another project's folder is not offered as the target.
  std::string DirectoryProject;
  // Set by the expert: puts the user's rule files in force for a replace,
  // telling the user every problem they have; false on a problem. Without
  // it the rule-file field is hidden and the files are not consulted.
  std::function<bool(const std::vector<std::string>& files)> UseRuleFiles;
  // Set by the expert: the dry run of the chosen replace, shown in the
  // preview window. Without it Preview is hidden.
  std::function<void()> Preview;

  // --- The dialog itself ---
  std::string Caption;
  // The position on screen, remembered between runs. The dialog is centred
  // when shown; a view that places it reports the place back here.
  int Left = 0;
  int Top = 0;
  // The name of the control that has the focus ("" for the view's default).
  std::string ActiveControl;

  // --- Step1Sheet ---
  TControlState lblWelcome;
  TControlState Label2;  // the description (SetDescription)
  TControlState lblStep1Note;
  TControlState lblStep1;
  TCheckState rbModeReplace;
  TCheckState rbModeRestore;
  // --- Step2RestoreSheet ---
  TControlState lblStep2Restore;
  TControlState lblUndoFile;
  TEditState edUndoFile;
  TControlState btRestoreBrowse;
  TControlState lblRestoreNote;
  // --- Step2ReplaceSheet ---
  TControlState lblStep2Replace;
  TCheckState rbDestProject;
  TCheckState rbDestFolder;
  TControlState lblDestNote;
  // --- Step3ProjSheet ---
  TControlState lblStep3Proj;
  TCheckListState lbModules;
  TControlState btSelect;
  TControlState btDeselect;
  // --- Step3DirSheet ---
  TControlState lblStep3Dir;
  TControlState lblDirectory;
  TComboState cbDirectory;
  TControlState btBrowseFolder;
  TCheckState chSubDirs;
  // --- Step4Sheet ---
  TControlState lblStep4;
  TCheckState chMakeBackup;
  TControlState lBackupFolder;
  TComboState cbBackupDir;
  TControlState btBrowseBackFolder;
  TCheckState chWriteLog;
  TControlState lblLogNote;
  TCheckState chViewLog;
  TControlState lblRuleFiles;
  TEditState edRuleFiles;  // the user's rule files, separated by ";"
  TControlState btRuleFilesBrowse;
  TControlState lblExclude;
  TEditState edExclude;        // patterns of files and folders left out, separated by ";"
  TCheckState chRenameInCode;  // rename properties in code as the forms rename them
  // --- FinalStepSheet ---
  TControlState lblStep5;
  TControlState lblFinalNote;
  TControlState lblSummary;
  TControlState lSummary;  // the summary text, in a scrollable box
  TControlState btPreview;
  // --- Below the pages ---
  TControlState actBack;
  TControlState actNext;
  TControlState actFinish;
  TControlState btCancel;

  TWizardPage ActivePage() const { return FActivePage; }
  // Every control with its name, in the order of the pages.
  virtual std::vector<TNamedControl> Controls();
  // The control of that name, or null.
  TControlState* FindControl(std::string_view name);

  // --- Operations of the run ---
  // Initialises the controls from ExpertOptions and the open project and goes to
  // the first page. Runs when the dialog is shown, after ReadSettings.
  virtual void FormShow();
  // The Next and Back actions.
  void NextStep();
  void PrevStep();
  // The Finish action: puts the rule files in force (a replace stays on the
  // page when they have a problem), copies the choices into ExpertOptions, adds
  // the two folder texts to their histories and closes the dialog with OK.
  void actFinishExecute();
  // The choices of a replace as Finish hands them over, into `options`;
  // the dialog's own state is left as it is.
  void CopyChoices(TReplaceOptions& options) const;
  // The file names of the checked units of the project (project mode).
  std::vector<std::string> CheckedUnits() const;
  // The Preview button: runs Preview.
  void btPreviewClick();
  // The rule files of edRuleFiles, in order, without blanks around them.
  std::vector<std::string> RuleFiles() const;
  // The patterns of edExclude, in order, without blanks around them.
  std::vector<std::string> ExcludePatterns() const;
  // The Cancel button (and Escape): closes the dialog with Cancel.
  void btCancelClick();
  // Empties the unit list; the view calls it when the dialog closes.
  void FormClose();
  // One replace radio per component family the expert offers, in order:
  // rbModeReplace for the first ("&Replace BDE components"), then a radio
  // named rbModeReplace and the label's letters and digits for each other
  // ("rbModeReplaceIBX", "Replace &IBX components"). Before the dialog is
  // shown; without it the dialog offers rbModeReplace alone.
  void SetReplaceFamilies(const std::vector<std::string>& labels);
  // The mode radios with their names, in their order on the first page.
  std::vector<TNamedControl> ModeControls();
  // The radio of a mode code (GetMode), or null.
  TCheckState* ModeRadio(int mode);
  // Mode code for the expert: RestoreMode, or the index of the family.
  int GetMode() const;
  // Fills Label2 with TextWizardFormLabel.
  virtual void SetDescription(const std::string& sourceName, const std::string& product);
  // The remembered values in `section`. WriteSettings does not save the
  // store; the caller does.
  void ReadSettings(const TIniSettings& iniFile, const std::string& section);
  void WriteSettings(TIniSettings& iniFile, const std::string& section) const;
  // The effective backup folder: the box's text when it names its own root,
  // otherwise the text below the project's or the target folder.
  std::string GetBackupDir() const;
  // Proposes "RBackup" below the project's or the target folder, unless the
  // user has changed the backup folder.
  void SetDefaultBackupDir();
  // Lists the .pas units of the open project by file name, all checked but
  // those whose file is missing: these are unavailable, with the note "file
  // not found", and are left out of the run. A list that holds entries
  // already (a second visit) is kept as it is.
  void FillModuleList();
  // True when a unit is checked; otherwise tells the user and returns false.
  bool CheckModulesSelected();
  // Puts the box's text at the front of its history unless it is empty or
  // there already (letter case ignored); keeps at most MaxHistoryCount entries
  // (AddFolderToHistory).
  static void AddToHistory(TComboState& box);
  void ShowReplaceSummary();
  void ShowRestoreSummary();
  // The enabling rules; the view calls this whenever the dialog is idle.
  void UpdateActions();
  // "<product> Migration Wizard - Step n of m".
  void UpdateCaption();
  int GetStepNumber() const;
  int GetStepCount() const;
  // The click handler of every mode radio: the mode decides the step count.
  void rbModeReplaceClick();

  // --- What the user does, as a view forwards it ---
  // Checks a mode or destination radio and unchecks the others of its group.
  void CheckRadio(TCheckState& radio);
  // Checks or unchecks a check box (not a radio).
  void SetChecked(TCheckState& box, bool checked);
  // The user types in an edit or combo box. Typing in the backup folder box
  // sets BackupDirChanged; the model's own changes of a text never do.
  void EditText(TEditState& box, const std::string& text);
  // The user chooses an entry of a combo box's history list.
  void PickHistory(TComboState& box, int index);
  void SetModuleChecked(int index, bool checked);
  void btSelectClick();
  void btDeselectClick();
  // The undo file picker and the two folder browsers.
  void btRestoreBrowseClick();
  void btBrowseFolderClick();
  void btBrowseBackFolderClick();
  // Adds a rule file chosen in the file picker to edRuleFiles.
  void btRuleFilesBrowseClick();

 protected:
  // The radios of the mode group, in their order on the first page.
  std::vector<TCheckState*> ModeRadios();
  TReplaceOptions& Options() const;
  // A warning box titled with the wizard's title.
  void ShowWarning(const std::string& text) const;
  std::string ChosenModeName();

 private:
  void InitWelcomePage();
  void InitRestorePage();
  void InitDestinationPage();
  void InitUnitsPage();
  void InitFolderPage();
  void InitOptionsPage();
  void InitFinalPage();
  void InitButtons();
  void GoTo(TWizardPage page);
  void NextFromUndoFile();
  void NextFromUnits();
  void NextFromFolder();
  void CopyUnitList();
  std::string BaseFolder() const;
  bool IsRadio(const TCheckState& control);
  void SetAllModulesChecked(bool checked);
  bool IsModuleChecked(std::size_t index) const;
  bool IsModuleAvailable(std::size_t index) const;
  std::string InitialDirectory() const;
  // The choices the order of the pages depends on.
  TPageRoute Route() const;
  void UpdateNextEnabled();

  TWizardPage FActivePage = TWizardPage::Step1Sheet;
  // The replace radios of the families after the first, with their names
  // (a deque keeps both where they are as radios are added).
  struct TFamilyRadio {
    std::string Name;
    TCheckState Radio;
  };
  std::deque<TFamilyRadio> FFamilyRadios;
};

// What clicking the wizard's button or action of that name does to the
// model, or nothing when no button has that name; every view binds its
// buttons through it.
using TWizardButtonAction = void (*)(TWizardForm& form);
TWizardButtonAction WizardButtonAction(std::string_view name);

}  // namespace migwizard
