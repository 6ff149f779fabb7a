// TVRXWizardForm: the product's wizard dialog, the one the expert creates. It
// adds a second replace choice, "Replace &IBX components", between the BDE
// choice and the restore choice, and names the BDE choice for what it does.
#pragma once

#include <memory>
#include <vector>

#include "wizard/WizardForm.h"

namespace migwizard {

// The mode code of the IBX replacer.
inline constexpr int ReplaceIBXMode = 1;

class TVRXWizardForm : public TWizardForm {
 public:
  TVRXWizardForm();

  static std::unique_ptr<TWizardForm> Create();

  // The third mode radio; unchecked at creation. Its choice is not remembered.
  TCheckState rbModeReplaceIBX;

  std::vector<TNamedControl> Controls() override;
  // Shows the dialog as the base does, then captions rbModeReplace
  // "&Replace BDE components" (the expert gives it a generic caption).
  void FormShow() override;
  // RestoreMode, ReplaceIBXMode, or 0 for the BDE replacer.
  int GetMode() const override;

 protected:
  std::vector<TCheckState*> ModeRadios() override;
};

}  // namespace migwizard
