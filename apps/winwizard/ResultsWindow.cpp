#include "ResultsWindow.h"

#include "MessageIcons.h"

namespace migwizard {

namespace {

bool HasLists(const TResultsForm& form) {
  return form.lbNotConverted.Visible || form.lbFollowUp.Visible;
}

}  // namespace

TResultsWindow::TResultsWindow(TResultsForm& form)
    : TWinDialog(HasLists(form) ? 640 : 520, HasLists(form) ? 420 : 180),
      FForm(form),
      FLists(HasLists(form)) {}

TModalResult TResultsWindow::Run(HWND owner) {
  Execute(owner);
  if (FForm.ModalResult() == TModalResult::mrNone)
    FForm.SetModalResult(TModalResult::mrOk);
  return FForm.ModalResult();
}

void TResultsWindow::Build() {
  using K = TWinControlKind;
  const int right = FLists ? 628 : 508;
  Add("imgOutcome", K::Picture, nullptr, {12, 12, 44, 44});
  Add("lblOutcome", K::Title, &FForm.lblOutcome, {56, 12, right, 30});
  Add("lblFilesChanged", K::Label, &FForm.lblFilesChanged, {56, 34, right, 52});
  Add("lblConverted", K::Label, &FForm.lblConverted, {56, 54, right, 72});
  Add("lblNotConverted", K::Label, &FForm.lblNotConverted, {56, 74, right, 92});
  // The lists one below the other; a hidden one leaves no gap.
  if (FLists) {
    int top = 98;
    if (FForm.lbNotConverted.Visible) {
      Add("lbNotConverted", K::List, &FForm.lbNotConverted, {12, top, right, top + 92});
      top += 100;
    }
    Add("lblFollowUp", K::Label, &FForm.lblFollowUp, {12, top, right, top + 18});
    Add("lbFollowUp", K::List, &FForm.lbFollowUp, {12, top + 20, right, 372});
  }
  const int buttons = FLists ? 383 : 143;
  Add("btOpenLog", K::Button, &FForm.btOpenLog, {12, buttons, 102, buttons + 25});
  Add("btClose", K::Button, &FForm.btClose, {right - 75, buttons, right, buttons + 25});
  ShowStates();
  SetDefault("btClose");
}

void TResultsWindow::ActivateFollowUp() {
  const int index = static_cast<int>(SendMessageW(Window("lbFollowUp"), LB_GETCURSEL, 0, 0));
  if (index >= 0)
    FForm.lbFollowUpActivate(index);
}

// Enter in the follow-up list opens its entry; elsewhere it is Close.
void TResultsWindow::Command(const TWinControl& control, int code) {
  if (control.Name == "lbFollowUp" && code == LBN_DBLCLK) {
    ActivateFollowUp();
  } else if (control.Name == "btOpenLog" && code == BN_CLICKED) {
    FForm.btOpenLogClick();
  } else if (control.Name == "btClose" && code == BN_CLICKED) {
    if (FLists && GetFocus() == Window("lbFollowUp")) {
      ActivateFollowUp();
      return;
    }
    FForm.btCloseClick();
    Close(IDOK);
  }
}

void TResultsWindow::Cancel() {
  FForm.btCloseClick();
  Close(IDOK);
}

void TResultsWindow::PaintPicture(const TWinControl&, HDC dc, const RECT& area) {
  PaintMessageIcon(dc, area, FForm.OutcomeIcon);
}

}  // namespace migwizard
