#include "PreviewWindow.h"

namespace migwizard {

TPreviewWindow::TPreviewWindow(TPreviewForm& form) : TWinDialog(860, 520), FForm(form) {}

TModalResult TPreviewWindow::Run(HWND owner) {
  Execute(owner);
  if (FForm.ModalResult() == TModalResult::mrNone)
    FForm.SetModalResult(TModalResult::mrOk);
  return FForm.ModalResult();
}

void TPreviewWindow::Build() {
  using K = TWinControlKind;
  Add("lblFiles", K::Label, &FForm.lblFiles, {8, 8, 260, 26});
  Add("lbFiles", K::List, &FForm.lbFiles, {8, 28, 260, 478});
  Add("mmDiff", K::Code, &FForm.mmDiff, {268, 8, 852, 478});
  Add("btClose", K::Button, &FForm.btClose, {777, 487, 852, 512});
  ShowForm();
  SetDefault("btClose");
}

// The list shows the model's chosen entry.
void TPreviewWindow::ShowForm() {
  ShowStates();
  HWND list = Window("lbFiles");
  if (static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)) != FForm.Chosen())
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(FForm.Chosen()), 0);
}

void TPreviewWindow::Command(const TWinControl& control, int code) {
  if (control.Name == "lbFiles" && code == LBN_SELCHANGE) {
    FForm.lbFilesClick(static_cast<int>(SendMessageW(control.Handle, LB_GETCURSEL, 0, 0)));
    ShowForm();
  } else if (control.Name == "btClose" && code == BN_CLICKED) {
    FForm.btCloseClick();
    Close(IDOK);
  }
}

void TPreviewWindow::Cancel() {
  FForm.btCloseClick();
  Close(IDOK);
}

}  // namespace migwizard
