// TCompReplaceExpert: the migration wizard as the host knows it. It puts
// "&Migration Wizard" below the product's menu and owns one complete run
// from the click on that item to the last result message: the wizard
// dialog with its preview, the user's rule files put in force, the stored
// settings, the confirmation before the project is touched, the host's
// save, close, reload and open, the replace job of the chosen family's
// replacer or the restore of the first one, and the message boxes.
//
// The expert holds the replacers of its families without owning them; they must outlive it,
// or be handed over again when the user's rule files rebuild them.
// It takes its menu item out of the host's menu when it goes, so a click
// can never reach a destroyed expert. Exceptions raised during a run are
// not caught here: they leave the run unsaved and reach the host, whose
// menu reports them. The settings store never stops a run: a save that
// fails is one warning per run (TSettingsSaver), and the run goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "engine/ReplaceOptions.h"
#include "engine/ReplaceRequest.h"
#include "engine/RunResult.h"
#include "ide/IDEUtils.h"
#include "report/DiffSpool.h"
#include "wizard/ExpertMenu.h"
#include "wizard/ProductMenu.h"
#include "wizard/ResultsForm.h"
#include "wizard/SaveWarn.h"
#include "wizard/SettingsSaver.h"
#include "wizard/WizardEntry.h"
#include "wizard/WizardForm.h"

namespace migwizard {

// The caption of the expert's menu item.
inline constexpr const char* WizardMenuCaption = "&Migration Wizard";

// A component family the wizard offers to convert: its name on the mode
// page ("BDE") and the replacer that converts it.
struct TReplaceFamily {
  std::string Label;
  TComponentReplacer* Replacer = nullptr;
};
// The product's answer to the user's rule files: every problem of the files,
// one "FILE:LINE:COLUMN: MESSAGE" line each (the rules in force stay), or
// none and every family of the new rules with its rebuilt replacer, those
// the product ships first, then those the files declare.
struct TRulesChange {
  std::vector<std::string> Problems;
  std::vector<TReplaceFamily> Families;
};

using TRuleFilesHandler = std::function<TRulesChange(const std::vector<std::string>& files)>;

class TCompReplaceExpert : public IWizard {
 public:
  // Equips the expert with its families (at least one), whose replace
  // radios the dialog shows in their order, and installs its menu item below
  // `menu` in the main menu of `host` (EMenuError without one), which the
  // expert works with from then on. `sourceName` names the component
  // families converted ("BDE/IBX"): the settings section, the boxes' caption
  // and the log's title.
  TCompReplaceExpert(TIDEUtils host, TWizardFormClass formClass, std::string productName,
                     const TProductMenu& menu, const std::string& sourceName,
                     const std::vector<TReplaceFamily>& families);
  ~TCompReplaceExpert() override;
  TCompReplaceExpert(const TCompReplaceExpert&) = delete;
  TCompReplaceExpert& operator=(const TCompReplaceExpert&) = delete;

  // The click handler of the menu item: one whole run.
  void RunWizard();
  void DoReplace(const TComponentReplacer& replacer);
  void DoRestore(const std::string& undoFile);
  // The dry run of the replace the dialog describes, its changed files shown
  // in the preview window; the options are left as they were. Only during
  // a run.
  void PreviewReplace();
  // Lets the user name rule files in the wizard; `handler` puts them in force.
  void SetRuleFilesHandler(TRuleFilesHandler handler) { FRuleFilesHandler = std::move(handler); }
  // Puts the user's rule files in force through the handler, showing every
  // problem in an error box; false on a problem. The product is not asked
  // while neither `files` nor the files in force name any.
  bool UseRuleFiles(const std::vector<std::string>& files);
  // Brings the source editor of each form unit of the current project to the front.
  void HideProjectForms();
  // The options' and the dialog's stored values; only during a run. A save
  // that fails is a warning, not an error.
  void LoadSettings();
  void SaveSettings();

  // The replacer of the family of that index; asserts 0 <= index < count.
  TComponentReplacer& GetReplacer(int index) const;
  // The replacer of the first family.
  TComponentReplacer& FirstReplacer() const;
  int ReplacerCount() const { return static_cast<int>(FReplacers.size()); }

  // IWizard
  void AfterSave() override {}
  void BeforeSave() override {}
  void Destroyed() override {}
  void Modified() override {}
  std::string GetIDString() const override;
  std::string GetName() const override;
  // Neither enabled nor checked: the wizard runs from its menu item.
  TWizardState GetState() const override { return 0; }
  void Execute() override {}

  const std::string& ProductName() const { return FProductName; }
  // The installed menu item, or null when it has been removed.
  IMenuItem* MenuItem() const { return FMenuItem ? &FMenuItem->Item() : nullptr; }
  // The dialog of the run in progress, or null between runs.
  TWizardForm* WizardForm() const { return FWizardForm.get(); }

 private:
  void PrepareDialog();
  // The families the expert offers, with their replacers.
  void TakeFamilies(const std::vector<TReplaceFamily>& families);
  // Puts the rule files the dialog remembers in force before it shows, so
  // that the families they declare are offered; quietly, since Finish and
  // Preview put the files in force again and tell their problems.
  void UseRememberedRuleFiles();
  // The replacer of the family the dialog's mode names (by its label, which
  // stays when rule files change the families); null when the rules in force
  // no longer declare it.
  TComponentReplacer* ChosenReplacer(int mode) const;
  bool ConfirmProjectReplace();
  // Saves a confirmed warning's "don't ask" choice through the run's saver.
  TSaveSettings WarningChoiceSaver();
  // The request of a run with `options`: for a project run, the current
  // project's files and the units of `units` (file names) among them.
  TReplaceRequest MakeRequest(const TReplaceOptions& options,
                              const std::vector<std::string>& units) const;
  TRunResults RunReplaceJob(const TComponentReplacer& replacer, const TReplaceRequest& request);
  static void OfferReport(TRunResults& results, const TReplaceRequest& request, TRunResult result,
                          const std::string& base, std::shared_ptr<TDiffSpool> diffs);
  // Opens the log when the options ask for it and the run wrote one.
  void ViewLogIfAsked(const TReplaceOptions& options, const TRunResult& result) const;
  // Runs `work` under the host's progress view, on whatever thread the host
  // chooses, or here without a host.
  void RunUnderProgress(const std::function<void(IProgress& view)>& work) const;
  // The folder the options' files are found in.
  std::string RunFolder(const TReplaceOptions& options) const;
  // The title of the expert's boxes, the wizard's own.
  std::string Title() const;
  // A message box under the title.
  void ShowMessage(const std::string& text, TMessageIcon icon) const;
  void ReloadProjectUnits();

  TIDEUtils FHost;
  std::string FProductName;
  TWizardFormClass FFormClass;
  // The choices of the runs: loaded from the settings, filled by the dialog.
  TReplaceOptions FOptions;
  std::vector<std::string> FFamilyLabels;
  std::vector<TComponentReplacer*> FReplacers;  // of the families, in their order
  std::vector<std::string> FShownLabels;        // the families the dialog's radios name
  TRuleFilesHandler FRuleFilesHandler;
  std::vector<std::string> FRuleFilesInForce;
  std::unique_ptr<TWizardForm> FWizardForm;
  // Made afresh for every run, so that each run warns at most once.
  TSettingsSaver FSettingsSaver;
  // Last, so that the item goes first when the expert is destroyed.
  std::unique_ptr<TInstalledMenuItem> FMenuItem;
};

}  // namespace migwizard
