// TCompReplaceExpert: the migration wizard as the host knows it. It puts
// "&Migration Wizard" below the product's menu and owns one complete run
// from the click on that item to the last result message: the wizard
// dialog, the stored settings, the confirmation before the project is
// touched, the host's save, close, reload and open, the replace job of the
// chosen replacer or the restore of the first one, and the message boxes.
//
// The expert holds its replacers without owning them; they must outlive it.
// It takes its menu item out of the host's menu when it goes, so a click
// can never reach a destroyed expert. Exceptions raised during a run are
// not caught here: they leave the run unsaved and reach the host, whose
// menu reports them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "product/VRXMenu.h"
#include "wizard/ExpertMenu.h"
#include "wizard/ResultsForm.h"
#include "wizard/WizardEntry.h"
#include "wizard/WizardForm.h"

namespace migwizard {

// The caption of the expert's menu item.
inline constexpr const char* WizardMenuCaption = "&Migration Wizard";

class TCompReplaceExpert : public IWizard {
 public:
  // Equips the expert with its first replacer and installs its menu item
  // below `menu` in the host's main menu (EMenuError without one).
  TCompReplaceExpert(TWizardFormClass formClass, std::string productName, const TProductMenu& menu,
                     TComponentReplacer& replacer);
  ~TCompReplaceExpert() override;
  TCompReplaceExpert(const TCompReplaceExpert&) = delete;
  TCompReplaceExpert& operator=(const TCompReplaceExpert&) = delete;

  // The click handler of the menu item: one whole run.
  void RunWizard();
  void DoReplace(TComponentReplacer& replacer);
  void DoRestore(const std::string& undoFile);
  // Brings the source editor of each form unit of the current project to the front.
  void HideProjectForms();
  // The options' and the dialog's stored values; only during a run.
  void LoadSettings();
  void SaveSettings();

  void AddReplacer(TComponentReplacer& replacer);
  // Asserts 0 <= index < count.
  TComponentReplacer& GetReplacer(int index) const;
  // Asserts that a replacer was added.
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
  bool ConfirmProjectReplace();
  TRunResults RunReplaceJob(TComponentReplacer& replacer);
  // The title of the expert's boxes, the wizard's own.
  std::string Title() const;
  void ReloadProjectUnits();

  std::string FProductName;
  TWizardFormClass FFormClass;
  std::vector<TComponentReplacer*> FReplacers;
  std::unique_ptr<TWizardForm> FWizardForm;
  // Last, so that the item goes first when the expert is destroyed.
  std::unique_ptr<TInstalledMenuItem> FMenuItem;
};

}  // namespace migwizard
