#include "WizardWindow.h"

#include <string_view>

#include "ProductPicture.h"
#include "rtl/WideText.h"

namespace migwizard {

namespace {

// The pages' controls: name, kind and place (at 96 DPI) on their page.
struct TPlacedControl {
  TWizardPage Page;
  const char* Name;
  TWinControlKind Kind;
  RECT Place;
};

using K = TWinControlKind;
using P = TWizardPage;

// The pages fill the area right of the picture, from x 140 to 460.
const TPlacedControl PageControls[] = {
    {P::Step1Sheet, "lblWelcome", K::Title, {140, 8, 460, 26}},
    {P::Step1Sheet, "Label2", K::Label, {140, 32, 460, 104}},
    {P::Step1Sheet, "lblStep1Note", K::Label, {140, 108, 460, 178}},
    {P::Step1Sheet, "lblStep1", K::Title, {140, 184, 460, 202}},
    {P::Step1Sheet, "rbModeReplace", K::Radio, {148, 206, 460, 226}},
    {P::Step1Sheet, "rbModeReplaceIBX", K::Radio, {148, 228, 460, 248}},
    {P::Step1Sheet, "rbModeRestore", K::Radio, {148, 250, 460, 270}},
    {P::Step2RestoreSheet, "lblStep2Restore", K::Title, {140, 8, 460, 26}},
    {P::Step2RestoreSheet, "lblUndoFile", K::Label, {140, 40, 460, 56}},
    {P::Step2RestoreSheet, "edUndoFile", K::Edit, {140, 58, 370, 81}},
    {P::Step2RestoreSheet, "btRestoreBrowse", K::Button, {378, 57, 460, 82}},
    {P::Step2RestoreSheet, "lblRestoreNote", K::Label, {140, 94, 460, 140}},
    {P::Step2ReplaceSheet, "lblStep2Replace", K::Title, {140, 8, 460, 26}},
    {P::Step2ReplaceSheet, "rbDestProject", K::Radio, {148, 40, 460, 60}},
    {P::Step2ReplaceSheet, "rbDestFolder", K::Radio, {148, 62, 460, 82}},
    {P::Step2ReplaceSheet, "lblDestNote", K::Label, {140, 96, 460, 140}},
    {P::Step3ProjSheet, "lblStep3Proj", K::Title, {140, 8, 460, 26}},
    {P::Step3ProjSheet, "lbModules", K::CheckList, {140, 30, 460, 240}},
    {P::Step3ProjSheet, "btSelect", K::Button, {140, 246, 230, 271}},
    {P::Step3ProjSheet, "btDeselect", K::Button, {236, 246, 326, 271}},
    {P::Step3DirSheet, "lblStep3Dir", K::Title, {140, 8, 460, 26}},
    {P::Step3DirSheet, "lblDirectory", K::Label, {140, 40, 460, 56}},
    {P::Step3DirSheet, "cbDirectory", K::Combo, {140, 58, 370, 81}},
    {P::Step3DirSheet, "btBrowseFolder", K::Button, {378, 57, 460, 82}},
    {P::Step3DirSheet, "chSubDirs", K::Check, {140, 90, 460, 110}},
    {P::Step4Sheet, "lblStep4", K::Title, {140, 8, 460, 26}},
    {P::Step4Sheet, "chMakeBackup", K::Check, {140, 30, 460, 50}},
    {P::Step4Sheet, "lBackupFolder", K::Label, {140, 54, 460, 70}},
    {P::Step4Sheet, "cbBackupDir", K::Combo, {140, 72, 370, 95}},
    {P::Step4Sheet, "btBrowseBackFolder", K::Button, {378, 71, 460, 96}},
    {P::Step4Sheet, "chWriteLog", K::Check, {140, 106, 460, 126}},
    {P::Step4Sheet, "lblLogNote", K::Label, {140, 128, 460, 158}},
    {P::Step4Sheet, "chViewLog", K::Check, {140, 160, 460, 180}},
    {P::Step4Sheet, "lblRuleFiles", K::Label, {140, 192, 460, 208}},
    {P::Step4Sheet, "edRuleFiles", K::Edit, {140, 210, 370, 233}},
    {P::Step4Sheet, "btRuleFilesBrowse", K::Button, {378, 209, 460, 234}},
    {P::Step4Sheet, "chRenameInCode", K::Check, {140, 238, 460, 256}},
    {P::Step4Sheet, "lblExclude", K::Label, {140, 261, 196, 277}},
    {P::Step4Sheet, "edExclude", K::Edit, {200, 257, 460, 278}},
    {P::FinalStepSheet, "lblStep5", K::Title, {140, 8, 460, 26}},
    {P::FinalStepSheet, "lblFinalNote", K::Label, {140, 30, 460, 62}},
    {P::FinalStepSheet, "lblSummary", K::Label, {140, 66, 460, 82}},
    {P::FinalStepSheet, "lSummary", K::Text, {140, 84, 460, 240}},
    {P::FinalStepSheet, "btPreview", K::Button, {370, 246, 460, 271}},
};

// Below the pages, on every page.
const TPlacedControl Buttons[] = {
    {P::Step1Sheet, "actBack", K::Button, {144, 291, 219, 316}},
    {P::Step1Sheet, "actNext", K::Button, {219, 291, 294, 316}},
    {P::Step1Sheet, "actFinish", K::Button, {302, 291, 377, 316}},
    {P::Step1Sheet, "btCancel", K::Button, {385, 291, 460, 316}},
};

}  // namespace

TWizardWindow::TWizardWindow(TWizardForm& form, IUserInterface& ui)
    : TWinDialog(TWizardForm::ClientWidth, TWizardForm::ClientHeight), FForm(form), FUser(ui) {}

TModalResult TWizardWindow::Run(HWND owner) {
  FForm.FormShow();
  Execute(owner);
  FForm.FormClose();
  if (FForm.ModalResult() == TModalResult::mrNone)
    FForm.SetModalResult(TModalResult::mrCancel);
  return FForm.ModalResult();
}

void TWizardWindow::AddControl(const char* name, TWinControlKind kind, RECT place,
                               TWizardPage page) {
  TControlState* state = FForm.FindControl(name);
  if (state != nullptr)
    Add(name, kind, state, place, static_cast<int>(page));
}

// Controls are made page by page, each label before the control it names,
// so that the label's Alt letter moves to that control.
void TWizardWindow::Build() {
  Add("imgProduct", K::Picture, nullptr, {8, 8, 8 + ProductPictureWidth, 8 + ProductPictureHeight});
  for (const TPlacedControl& control : PageControls)
    AddControl(control.Name, control.Kind, control.Place, control.Page);
  Add("Bevel1", K::Bevel, nullptr, {8, 281, 460, 283});
  for (const TPlacedControl& button : Buttons) {
    if (TControlState* state = FForm.FindControl(button.Name))
      Add(button.Name, button.Kind, state, button.Place);
  }
  ShowForm();
}

void TWizardWindow::ShowForm() {
  const std::wstring caption = WideFromUtf8(FForm.Caption);
  if (TextOf(Handle()) != FForm.Caption)
    SetWindowTextW(Handle(), caption.c_str());
  ShowStates(static_cast<int>(FForm.ActivePage()));
  SetDefault(FForm.actNext.Enabled ? "actNext" : "actFinish");
  ShowPage();
  FocusRequested();
}

// A new page gets the focus on Next (or Finish), as the default button.
void TWizardWindow::ShowPage() {
  const int page = static_cast<int>(FForm.ActivePage());
  if (page == FFocusedPage)
    return;
  FFocusedPage = page;
  for (const char* name : {"actNext", "actFinish"}) {
    const TWinControl* button = Find(name);
    if (button != nullptr && button->State->Enabled) {
      Focus(name);
      return;
    }
  }
}

// The model names the control to focus after a failed validation.
void TWizardWindow::FocusRequested() {
  if (FForm.ActiveControl.empty())
    return;
  Focus(FForm.ActiveControl);
  FForm.ActiveControl.clear();
}

void TWizardWindow::Command(const TWinControl& control, int code) {
  switch (control.Kind) {
    case K::Button:
      if (code != BN_CLICKED)
        return;
      if (const TWizardButtonAction action = WizardButtonAction(control.Name))
        Forward([this, action] { action(FForm); });
      break;
    case K::Radio:
      if (code == BN_CLICKED)
        Forward([this, &control] { FForm.CheckRadio(*static_cast<TCheckState*>(control.State)); });
      break;
    case K::Check:
      if (code == BN_CLICKED) {
        auto* state = static_cast<TCheckState*>(control.State);
        Forward([this, state] { FForm.SetChecked(*state, !state->Checked); });
      }
      break;
    case K::Edit:
      if (code == EN_CHANGE) {
        const std::string text = TextOf(control.Handle);
        Forward([this, &control, &text] {
          FForm.EditText(*static_cast<TEditState*>(control.State), text);
        });
      }
      break;
    case K::Combo: {
      auto* state = static_cast<TComboState*>(control.State);
      if (code == CBN_EDITCHANGE) {
        const std::string text = TextOf(control.Handle);
        Forward([this, state, &text] { FForm.EditText(*state, text); });
      } else if (code == CBN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(control.Handle, CB_GETCURSEL, 0, 0));
        if (index >= 0)
          Forward([this, state, index] { FForm.PickHistory(*state, index); });
      }
      break;
    }
    default:
      break;
  }
}

void TWizardWindow::ItemChecked(const TWinControl& control, int index, bool checked) {
  if (control.Name == "lbModules")
    Forward([this, index, checked] { FForm.SetModuleChecked(index, checked); });
}

void TWizardWindow::Cancel() {
  Forward([this] { FForm.btCancelClick(); });
}

void TWizardWindow::Idle() {
  FForm.UpdateActions();
  ShowForm();
}

void TWizardWindow::PaintPicture(const TWinControl&, HDC dc, const RECT& area) {
  PaintProductPicture(dc, area, Dpi());
}

// Runs a user action on the model, shows the model's state and closes the
// dialog when the model has a result; the place on screen is the model's to
// remember. An exception must not cross the system's dialog loop: the host
// reports it.
void TWizardWindow::Forward(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    FUser.HandleException(error);
  }
  if (Handle() == nullptr)
    return;
  ShowForm();
  if (FForm.ModalResult() == TModalResult::mrNone)
    return;
  RECT frame;
  GetWindowRect(Handle(), &frame);
  FForm.Left = frame.left;
  FForm.Top = frame.top;
  Close(FForm.ModalResult() == TModalResult::mrOk ? IDOK : IDCANCEL);
}

}  // namespace migwizard
