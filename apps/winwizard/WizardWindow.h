// TWizardWindow: the Win32 view of the migration wizard's dialog model
// (TWizardForm): a property sheet in wizard mode (Wizard 97) with one page
// per page of the model, the product picture as the watermark at the left of
// every page, and the sheet's own "< Bac&k", "&Next >", "Finis&h" and
// "C&ancel" below (their captions and enabling are the model's). Next (or
// Finish where Next is disabled) is the default button, pressed by Enter;
// Escape is Cancel. The first page offers a replace radio for every
// component family the model lists, then the restore radio. Every control of
// the model has a window under the control's name, the sheet's buttons
// under the names of the model's actions.
//
// The view holds no rule of its own: Back, Next, Finish and Cancel go to the
// model, which decides the page; the view then shows the model's page and
// state. The sheet never moves between pages by itself. The model's enabling
// rules are re-evaluated while the sheet is idle, as in the desktop host's
// view.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "WinDialog.h"
#include "ide/IdeInterfaces.h"
#include "wizard/WizardForm.h"

namespace migwizard {

class TWizardWindow : public TWinDialog {
 public:
  TWizardWindow(TWizardForm& form, IUserInterface& ui);
  ~TWizardWindow() override;

  // Shows the wizard modally: the model's FormShow first, its FormClose
  // last. How the wizard closed (Cancel unless the model said).
  TModalResult Run(HWND owner);

  TWizardForm& Form() const { return FForm; }
  // Shows the model's page and its whole state.
  void ShowForm();
  // Ends the wizard as Finish (IDOK) or Cancel would, without asking the model.
  void Close(INT_PTR code) override;
  // The window of a page; null until the sheet has made it.
  HWND PageWindow(TWizardPage page) const { return FPages[static_cast<std::size_t>(page)]; }

 protected:
  void Build() override;
  std::string Title() const override { return FForm.Caption; }
  void Command(const TWinControl& control, int code) override;
  void ItemChecked(const TWinControl& control, int index, bool checked) override;
  void Cancel() override;
  void Idle() override;
  int IdleInterval() const override { return 200; }
  void Shown() override;
  INT_PTR ShowModal(HWND owner) override;
  HWND ControlParent(int page) const override;
  void FitWindow() override;

 private:
  // What a page's window knows of its view.
  struct TPageLink {
    TWizardWindow* Window = nullptr;
    int Page = 0;
  };

  static int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM lParam);
  static LRESULT CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR data);
  static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

  void SheetMade(HWND sheet);
  void PageMade(int page, HWND window);
  void BuildPage(int page);
  LRESULT SheetNotify(HWND page, UINT code);
  void ChangeDpi(int dpi, const RECT& suggested);
  void PaintWatermark();
  int ExtraHeight() const;
  int AreaHeight() const;
  void ShowActivePage();
  void ShowButtons();
  void ShowPage();
  void FocusRequested();
  void Forward(const std::function<void()>& action);
  void RememberPlace();

  TWizardForm& FForm;
  IUserInterface& FUser;
  int FFocusedPage = -1;
  std::array<HWND, WizardPageCount> FPages{};
  std::array<TPageLink, WizardPageCount> FLinks{};
  std::array<bool, WizardPageCount> FBuilt{};
  HBITMAP FWatermark = nullptr;
  DWORD FWizardButtons = 0xFFFFFFFF;
  bool FShowingForm = false;
  bool FNotified = false;  // inside a notification of the sheet
  bool FClosing = false;   // the view ends the wizard
};

}  // namespace migwizard
