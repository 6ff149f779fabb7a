// TSaveWarnWindow: the Win32 view of the save warning (TSaveWarnForm), 302 by
// 143 at 96 DPI: the question icon, the question, the note, "&Don't ask me
// this again", and "&Yes" (the default button) and "&No" (also Escape).
#pragma once

#include "WinDialog.h"
#include "wizard/SaveWarn.h"

namespace migwizard {

class TSaveWarnWindow : public TWinDialog {
 public:
  explicit TSaveWarnWindow(TSaveWarnForm& form);

  // Shows the dialog modally; No unless the user said Yes.
  TModalResult Run(HWND owner);

 protected:
  void Build() override;
  std::string Title() const override { return FForm.Caption; }
  void Command(const TWinControl& control, int code) override;
  void Cancel() override;
  void PaintPicture(const TWinControl& control, HDC dc, const RECT& area) override;

 private:
  TSaveWarnForm& FForm;
};

}  // namespace migwizard
