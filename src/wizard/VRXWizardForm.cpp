#include "wizard/VRXWizardForm.h"

namespace migwizard {

TVRXWizardForm::TVRXWizardForm() {
  rbModeReplaceIBX.Caption = "Replace &IBX components";
  rbModeReplaceIBX.Checked = false;
}

std::unique_ptr<TWizardForm> TVRXWizardForm::Create() {
  return std::make_unique<TVRXWizardForm>();
}

std::vector<TNamedControl> TVRXWizardForm::Controls() {
  std::vector<TNamedControl> controls = TWizardForm::Controls();
  for (auto it = controls.begin(); it != controls.end(); ++it) {
    if (it->Control == &rbModeReplace) {
      controls.insert(it + 1, {"rbModeReplaceIBX", &rbModeReplaceIBX});
      break;
    }
  }
  return controls;
}

std::vector<TCheckState*> TVRXWizardForm::ModeRadios() {
  return {&rbModeReplace, &rbModeReplaceIBX, &rbModeRestore};
}

void TVRXWizardForm::FormShow() {
  TWizardForm::FormShow();
  rbModeReplace.Caption = "&Replace BDE components";
}

int TVRXWizardForm::GetMode() const {
  if (rbModeRestore.Checked)
    return RestoreMode;
  return rbModeReplaceIBX.Checked ? ReplaceIBXMode : 0;
}

}  // namespace migwizard
