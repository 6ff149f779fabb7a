// TResultsWindow: the Win32 view of the window that ends a replace run
// (TResultsForm): the outcome's icon and the counts, the objects not
// converted, what is left to do by hand (Enter or a double click on an entry
// opens its file at its line in the wizard's viewer, TSourceWindow), "&Open
// Log" and "&Close" (the default button, also Escape). 640 by 420 at 96 DPI with the lists, 520 by
// 180 without them.
#pragma once

#include "WinDialog.h"
#include "wizard/ResultsForm.h"

namespace migwizard {

class TResultsWindow : public TWinDialog {
 public:
  explicit TResultsWindow(TResultsForm& form);

  TModalResult Run(HWND owner);

 protected:
  void Build() override;
  std::string Title() const override { return FForm.Caption; }
  void Command(const TWinControl& control, int code) override;
  void Cancel() override;
  void PaintPicture(const TWinControl& control, HDC dc, const RECT& area) override;

 private:
  void ActivateFollowUp();

  TResultsForm& FForm;
  bool FLists;
};

}  // namespace migwizard
