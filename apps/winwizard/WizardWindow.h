// TWizardWindow: the Win32 view of the migration wizard's dialog model
// (TWizardForm). A fixed dialog, 468 by 324 at 96 DPI, centred on the
// screen: the product picture at the left, the seven pages beside it (the
// model decides which one shows), a line, and "< Bac&k", "&Next >", "Finis&h"
// and "C&ancel" below. Next (or Finish where Next is disabled) is the default
// button, pressed by Enter; Escape is Cancel. Every control of the model has
// a window under the control's name.
//
// The view holds no rule of its own: what the user does goes to the model,
// then the view shows the model's state again. The model's enabling rules are
// re-evaluated while the dialog is idle, as in the desktop host's view.
#pragma once

#include "WinDialog.h"
#include "ide/IdeInterfaces.h"
#include "wizard/WizardForm.h"

namespace migwizard {

class TWizardWindow : public TWinDialog {
 public:
  TWizardWindow(TWizardForm& form, IUserInterface& ui);

  // Shows the dialog modally: the model's FormShow first, its FormClose
  // last. How the dialog closed (Cancel unless the model said).
  TModalResult Run(HWND owner);

  TWizardForm& Form() const { return FForm; }
  // Shows the model's whole state.
  void ShowForm();

 protected:
  void Build() override;
  std::string Title() const override { return FForm.Caption; }
  void Command(const TWinControl& control, int code) override;
  void ItemChecked(const TWinControl& control, int index, bool checked) override;
  void Cancel() override;
  void Idle() override;
  int IdleInterval() const override { return 200; }
  void PaintPicture(const TWinControl& control, HDC dc, const RECT& area) override;

 private:
  void AddPage(TWizardPage page);
  void AddControl(const char* name, TWinControlKind kind, RECT place, TWizardPage page);
  void Forward(const std::function<void()>& action);
  void ShowPage();
  void FocusRequested();

  TWizardForm& FForm;
  IUserInterface& FUser;
  int FFocusedPage = -1;
};

}  // namespace migwizard
