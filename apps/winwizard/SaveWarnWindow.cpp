#include "SaveWarnWindow.h"

#include "MessageIcons.h"

namespace migwizard {

TSaveWarnWindow::TSaveWarnWindow(TSaveWarnForm& form)
    : TWinDialog(TSaveWarnForm::ClientWidth, TSaveWarnForm::ClientHeight), FForm(form) {}

TModalResult TSaveWarnWindow::Run(HWND owner) {
  Execute(owner);
  if (FForm.ModalResult() == TModalResult::mrNone)
    FForm.SetModalResult(TModalResult::mrNo);
  return FForm.ModalResult();
}

void TSaveWarnWindow::Build() {
  using K = TWinControlKind;
  Add("Image1", K::Picture, &FForm.Image1, {10, 10, 42, 42});
  Add("lblWarn", K::Label, &FForm.lblWarn, {54, 10, 294, 42});
  Add("Label2", K::Title, &FForm.Label2, {54, 46, 100, 62});
  Add("lblNote", K::Label, &FForm.lblNote, {100, 46, 294, 84});
  Add("chkDontAsk", K::Check, &FForm.chkDontAsk, {54, 86, 294, 106});
  Add("OKBtn", K::Button, &FForm.OKBtn, {138, 112, 213, 137});
  Add("CancelBtn", K::Button, &FForm.CancelBtn, {219, 112, 294, 137});
  ShowStates();
  SetDefault("OKBtn");
}

void TSaveWarnWindow::Command(const TWinControl& control, int code) {
  if (code != BN_CLICKED)
    return;
  if (control.Name == "chkDontAsk")
    FForm.chkDontAsk.Checked = !FForm.chkDontAsk.Checked;
  else if (control.Name == "OKBtn")
    FForm.OKBtnClick();
  else if (control.Name == "CancelBtn")
    FForm.CancelBtnClick();
  ShowStates();
  if (FForm.ModalResult() != TModalResult::mrNone)
    Close(IDOK);
}

void TSaveWarnWindow::Cancel() {
  FForm.CancelBtnClick();
  Close(IDCANCEL);
}

void TSaveWarnWindow::PaintPicture(const TWinControl&, HDC dc, const RECT& area) {
  PaintMessageIcon(dc, area, TSaveWarnForm::Image1Icon);
}

}  // namespace migwizard
