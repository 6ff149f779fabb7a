// The mode radios of the wizard's first page: a replace radio per component
// family the expert offers, then the restore radio; the mode code the
// checked one gives the expert.
#include <cctype>

#include "rtl/StrUtils.h"
#include "wizard/WizardForm.h"

namespace migwizard {

namespace {

const char* const TextFirstFamilyCaption = "&Replace %s components";
const char* const TextFamilyCaption = "Replace &%s components";

// "rbModeReplace" and the label's letters and digits: "rbModeReplaceIBX".
std::string FamilyRadioName(const std::string& label) {
  std::string name = "rbModeReplace";
  for (char c : label) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
      name += c;
  }
  return name;
}

}  // namespace

void TWizardForm::SetReplaceFamilies(const std::vector<std::string>& labels) {
  FFamilyRadios.clear();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i == 0) {
      rbModeReplace.Caption = FormatText(TextFirstFamilyCaption, {labels[i]});
      continue;
    }
    TFamilyRadio& family = FFamilyRadios.emplace_back();
    family.Name = FamilyRadioName(labels[i]);
    family.Radio.Caption = FormatText(TextFamilyCaption, {labels[i]});
  }
}

std::vector<TNamedControl> TWizardForm::ModeControls() {
  std::vector<TNamedControl> controls = {{"rbModeReplace", &rbModeReplace}};
  for (TFamilyRadio& family : FFamilyRadios)
    controls.push_back({family.Name, &family.Radio});
  controls.push_back({"rbModeRestore", &rbModeRestore});
  return controls;
}

std::vector<TCheckState*> TWizardForm::ModeRadios() {
  std::vector<TCheckState*> radios;
  for (const TNamedControl& control : ModeControls())
    radios.push_back(static_cast<TCheckState*>(control.Control));
  return radios;
}

TCheckState* TWizardForm::ModeRadio(int mode) {
  if (mode == RestoreMode)
    return &rbModeRestore;
  if (mode == 0)
    return &rbModeReplace;
  const auto index = static_cast<std::size_t>(mode - 1);
  return mode > 0 && index < FFamilyRadios.size() ? &FFamilyRadios[index].Radio : nullptr;
}

int TWizardForm::GetMode() const {
  if (rbModeRestore.Checked)
    return RestoreMode;
  for (std::size_t i = 0; i < FFamilyRadios.size(); ++i) {
    if (FFamilyRadios[i].Radio.Checked)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

// The caption of the checked mode radio, without its "&" mark.
std::string TWizardForm::ChosenModeName() {
  for (const TCheckState* radio : ModeRadios()) {
    if (radio->Checked)
      return RemoveAmpersands(radio->Caption);
  }
  return std::string();
}

}  // namespace migwizard
