#include "WizardWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "ProductPicture.h"
#include "rtl/WideText.h"

namespace migwizard {

namespace {

// How a control follows the pages when they grow for more mode radios.
enum class TGrowth { Fixed, Taller, Lower };

// The pages' controls: name, kind and place (at 96 DPI) on their page.
struct TPlacedControl {
  TWizardPage Page;
  const char* Name;
  TWinControlKind Kind;
  RECT Place;
  TGrowth Growth = TGrowth::Fixed;
};

using K = TWinControlKind;
using P = TWizardPage;

// The pages are 468 wide and 284 high at 96 DPI (more with more than three
// mode radios); the picture takes their left, the controls are placed from
// x 140 to 460.
constexpr int PageWidth = 468;
constexpr int PageHeight = 284;
constexpr int PictureWidth = 128;
// The mode radios: below the first page's step title, one row each.
constexpr int ModeTop = 206;
constexpr int ModeRow = 22;
constexpr int ModeRowsInPlace = 3;
// Wizard 97 shows at most this many pixels of a watermark's width.
constexpr int WatermarkWidth = 164;

// The sheet's own buttons, by the identifiers the system gives them.
constexpr int SheetBackId = 0x3023;
constexpr int SheetNextId = 0x3024;
constexpr int SheetFinishId = 0x3025;

struct TSheetButton {
  const char* Name;
  int Id;
};
const TSheetButton SheetButtons[] = {
    {"actBack", SheetBackId},
    {"actNext", SheetNextId},
    {"actFinish", SheetFinishId},
    {"btCancel", IDCANCEL},
};

const TPlacedControl PageControls[] = {
    {P::Step1Sheet, "lblWelcome", K::Title, {140, 8, 460, 26}},
    {P::Step1Sheet, "Label2", K::Label, {140, 32, 460, 104}},
    {P::Step1Sheet, "lblStep1Note", K::Label, {140, 108, 460, 178}},
    {P::Step1Sheet, "lblStep1", K::Title, {140, 184, 460, 202}},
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
    {P::Step3ProjSheet, "lbModules", K::CheckList, {140, 30, 460, 240}, TGrowth::Taller},
    {P::Step3ProjSheet, "btSelect", K::Button, {140, 246, 230, 271}, TGrowth::Lower},
    {P::Step3ProjSheet, "btDeselect", K::Button, {236, 246, 326, 271}, TGrowth::Lower},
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
    {P::FinalStepSheet, "lSummary", K::Text, {140, 84, 460, 240}, TGrowth::Taller},
    {P::FinalStepSheet, "btPreview", K::Button, {370, 246, 460, 271}, TGrowth::Lower},
};

// The sheet the running PropertySheetW call makes: its callback has no
// other way to find its view.
TWizardWindow* SheetBeingMade = nullptr;

INT_PTR CALLBACK ProbeProc(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}

// Pixels per 400 horizontal and 800 vertical dialog units of the dialog font,
// with which the sheet turns its pages' sizes into pixels.
SIZE DialogUnits() {
  const std::vector<DWORD> words = TWinDialog::DialogTemplate(WS_POPUP, 10, 10);
  HWND probe = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                          reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                          nullptr, ProbeProc, 0);
  RECT units{0, 0, 400, 800};
  if (probe != nullptr) {
    MapDialogRect(probe, &units);
    DestroyWindow(probe);
  }
  return {std::max<LONG>(units.right, 1), std::max<LONG>(units.bottom, 1)};
}

}  // namespace

TWizardWindow::TWizardWindow(TWizardForm& form, IUserInterface& ui)
    : TWinDialog(PageWidth, PageHeight), FForm(form), FUser(ui) {}

TWizardWindow::~TWizardWindow() {
  if (FWatermark != nullptr)
    DeleteObject(FWatermark);
}

TModalResult TWizardWindow::Run(HWND owner) {
  FForm.FormShow();
  Execute(owner);
  FForm.FormClose();
  if (FForm.ModalResult() == TModalResult::mrNone)
    FForm.SetModalResult(TModalResult::mrCancel);
  return FForm.ModalResult();
}

// More than three mode radios make every page taller by their rows.
int TWizardWindow::ExtraHeight() const {
  const int modes = static_cast<int>(FForm.ModeControls().size());
  return std::max(0, modes - ModeRowsInPlace) * ModeRow;
}

int TWizardWindow::AreaHeight() const {
  return PageHeight + ExtraHeight();
}

// The sheet sizes itself to its pages, whose sizes are in dialog units; the
// pages are made with the sheet (where the system can) and the watermark is
// painted for the DPI of the screen the sheet opens on.
INT_PTR TWizardWindow::ShowModal(HWND owner) {
  SetDpi(WindowDpi(owner));
  const SIZE units = DialogUnits();
  const int cx = static_cast<int>((Scale(PageWidth) * 400 + units.cx - 1) / units.cx);
  const int cy = static_cast<int>((Scale(AreaHeight()) * 800 + units.cy - 1) / units.cy);
  const std::vector<DWORD> pageTemplate = DialogTemplate(WS_CHILD | DS_CONTROL, cx, cy);
  const std::wstring caption = WideFromUtf8(FForm.Caption);
  std::array<PROPSHEETPAGEW, WizardPageCount> pages{};
  for (int i = 0; i < WizardPageCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    FLinks[index] = {this, i};
    PROPSHEETPAGEW& page = pages[index];
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_DLGINDIRECT | PSP_HIDEHEADER | PSP_PREMATURE | PSP_USETITLE;
    page.hInstance = GetModuleHandleW(nullptr);
    page.pResource = reinterpret_cast<const DLGTEMPLATE*>(pageTemplate.data());
    page.pszTitle = caption.c_str();
    page.pfnDlgProc = PageProc;
    page.lParam = reinterpret_cast<LPARAM>(&FLinks[index]);
  }
  // Tall enough for the largest DPI a sheet is likely to move to.
  HDC screen = GetDC(nullptr);
  FWatermark = CreateCompatibleBitmap(screen, WatermarkWidth,
                                      MulDiv(AreaHeight(), std::max(Dpi(), 3 * 96), 96));
  ReleaseDC(nullptr, screen);
  PaintWatermark();
  PROPSHEETHEADERW sheet{};
  sheet.dwSize = sizeof(sheet);
  sheet.dwFlags = PSH_WIZARD97 | PSH_PROPSHEETPAGE | PSH_WATERMARK | PSH_USEHBMWATERMARK |
                  PSH_WIZARDHASFINISH | PSH_USECALLBACK | PSH_NOCONTEXTHELP;
  sheet.hwndParent = owner;
  sheet.hInstance = GetModuleHandleW(nullptr);
  sheet.nPages = WizardPageCount;
  sheet.nStartPage = static_cast<UINT>(FForm.ActivePage());
  sheet.ppsp = pages.data();
  sheet.hbmWatermark = FWatermark;
  sheet.pfnCallback = SheetCallback;
  SheetBeingMade = this;
  const INT_PTR result = PropertySheetW(&sheet);
  SheetBeingMade = nullptr;
  return result;
}

int CALLBACK TWizardWindow::SheetCallback(HWND sheet, UINT message, LPARAM) {
  if (message == PSCB_INITIALIZED && SheetBeingMade != nullptr)
    SheetBeingMade->SheetMade(sheet);
  return 0;
}

void TWizardWindow::SheetMade(HWND sheet) {
  SetWindowSubclass(sheet, SheetProc, 1, reinterpret_cast<DWORD_PTR>(this));
  Initialise(sheet);
}

// The sheet's own messages stay the sheet's; the view's timer, its shown
// message and the DPI change are the view's.
LRESULT CALLBACK TWizardWindow::SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data) {
  auto* view = reinterpret_cast<TWizardWindow*>(data);
  switch (message) {
    case WM_TIMER:
    case ShownMessage:
      view->HandleMessage(message, wParam, lParam);
      return 0;
    case WM_DPICHANGED:
      view->ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      view->HandleMessage(message, wParam, lParam);
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(sheet, SheetProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(sheet, message, wParam, lParam);
}

INT_PTR CALLBACK TWizardWindow::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto& sheetPage = *reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    auto* link = reinterpret_cast<TPageLink*>(sheetPage.lParam);
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(link));
    link->Window->PageMade(link->Page, page);
    return FALSE;
  }
  const auto* link = reinterpret_cast<const TPageLink*>(GetWindowLongPtrW(page, DWLP_USER));
  if (link == nullptr)
    return FALSE;
  TWizardWindow& view = *link->Window;
  switch (message) {
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.hwndFrom != view.Handle() || view.Handle() == nullptr)
        return view.HandleMessage(message, wParam, lParam);
      SetWindowLongPtrW(page, DWLP_MSGRESULT, view.SheetNotify(page, header.code));
      return TRUE;
    }
    case WM_COMMAND:
    case WM_DRAWITEM:
      return view.HandleMessage(message, wParam, lParam);
    default:
      return FALSE;
  }
}

// A page made before the sheet was set up is built with the sheet. The
// sheet is showing the page it makes: the view shows the model's state on it
// once the sheet is done.
void TWizardWindow::PageMade(int page, HWND window) {
  FPages[static_cast<std::size_t>(page)] = window;
  if (Handle() == nullptr)
    return;
  BuildPage(page);
  PlaceControls();
  ShowStates(static_cast<int>(FForm.ActivePage()));
}

HWND TWizardWindow::ControlParent(int page) const {
  if (page >= 0 && page < WizardPageCount && FPages[static_cast<std::size_t>(page)] != nullptr)
    return FPages[static_cast<std::size_t>(page)];
  return Handle();
}

// The sheet's buttons stand for the model's actions; the pages the sheet has
// made get their controls.
void TWizardWindow::Build() {
  for (const TSheetButton& button : SheetButtons) {
    HWND window = GetDlgItem(Handle(), button.Id);
    if (TControlState* state = FForm.FindControl(button.Name); state != nullptr && window)
      Adopt(button.Name, K::Button, state, window);
  }
  for (int page = 0; page < WizardPageCount; ++page) {
    if (FPages[static_cast<std::size_t>(page)] != nullptr)
      BuildPage(page);
  }
}

// Controls are made label first, so that the label's Alt letter moves to the
// control after it; the mode radios follow the first page's step title.
void TWizardWindow::BuildPage(int page) {
  const auto index = static_cast<std::size_t>(page);
  if (FBuilt[index])
    return;
  FBuilt[index] = true;
  const int extra = ExtraHeight();
  for (const TPlacedControl& control : PageControls) {
    if (static_cast<int>(control.Page) != page)
      continue;
    RECT place = control.Place;
    if (control.Growth == TGrowth::Taller)
      place.bottom += extra;
    if (control.Growth == TGrowth::Lower)
      OffsetRect(&place, 0, extra);
    if (TControlState* state = FForm.FindControl(control.Name))
      Add(control.Name, control.Kind, state, place, page);
  }
  if (page != static_cast<int>(P::Step1Sheet))
    return;
  int top = ModeTop;
  for (const TNamedControl& mode : FForm.ModeControls()) {
    Add(std::string(mode.Name), K::Radio, mode.Control, {148, top, 460, top + 20}, page);
    top += ModeRow;
  }
}

// The pages fill the area above the sheet's buttons at the current DPI.
void TWizardWindow::FitWindow() {
  for (HWND page : FPages) {
    if (page != nullptr)
      SetWindowPos(page, nullptr, 0, 0, Scale(PageWidth), Scale(AreaHeight()),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// White behind the picture, where the pages are white.
void TWizardWindow::PaintWatermark() {
  BITMAP size{};
  GetObjectW(FWatermark, sizeof(size), &size);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, FWatermark);
  const RECT all{0, 0, size.bmWidth, size.bmHeight};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  PaintProductPicture(
      dc, {0, 0, std::min<LONG>(Scale(PictureWidth), size.bmWidth), Scale(AreaHeight())}, Dpi());
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// On a monitor of another DPI: the sheet takes the place the system
// suggests, its own windows grow or shrink with it, the pages fill the area
// above the buttons again and their controls and the picture are drawn anew.
void TWizardWindow::ChangeDpi(int dpi, const RECT& suggested) {
  const int old = Dpi();
  if (dpi == old || dpi <= 0)
    return;
  SetDpi(dpi);
  MakeFonts();
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (std::find(FPages.begin(), FPages.end(), child) != FPages.end())
      continue;
    RECT place;
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(child, nullptr, MulDiv(place.left, dpi, old), MulDiv(place.top, dpi, old),
                 MulDiv(place.right - place.left, dpi, old),
                 MulDiv(place.bottom - place.top, dpi, old), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  PlaceControls();
  FitWindow();
  PaintWatermark();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The sheet asks before it changes the page or closes; the model answers.
LRESULT TWizardWindow::SheetNotify(HWND page, UINT code) {
  FNotified = true;
  LRESULT result = 0;
  switch (code) {
    case PSN_SETACTIVE:
      // The sheet sizes a page it shows by the page's dialog units, which
      // the DPI does not change.
      SetWindowPos(page, nullptr, 0, 0, Scale(PageWidth), Scale(AreaHeight()),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case PSN_WIZNEXT:
    case PSN_WIZBACK: {
      const TWizardButtonAction action =
          WizardButtonAction(code == PSN_WIZNEXT ? "actNext" : "actBack");
      Forward([this, action] { action(FForm); });
      result = -1;  // the page is the model's to choose
      break;
    }
    case PSN_WIZFINISH:
      if (!FClosing) {
        const TWizardButtonAction action = WizardButtonAction("actFinish");
        Forward([this, action] { action(FForm); });
        result = FForm.ModalResult() == TModalResult::mrOk ? 0 : TRUE;
      }
      break;
    case PSN_QUERYCANCEL:
      if (!FClosing) {
        Forward([this] { FForm.btCancelClick(); });
        result = FForm.ModalResult() == TModalResult::mrNone ? TRUE : FALSE;
      }
      break;
    default:
      break;
  }
  FNotified = false;
  if ((code == PSN_WIZFINISH || code == PSN_QUERYCANCEL) && result == 0)
    RememberPlace();
  return result;
}

void TWizardWindow::Close(INT_PTR code) {
  if (Handle() == nullptr || FClosing)
    return;
  FClosing = true;
  RememberPlace();
  SendMessageW(Handle(), PSM_PRESSBUTTON, code == IDOK ? PSBTN_FINISH : PSBTN_CANCEL, 0);
}

// The place on screen is the model's to remember.
void TWizardWindow::RememberPlace() {
  RECT frame;
  GetWindowRect(Handle(), &frame);
  FForm.Left = frame.left;
  FForm.Top = frame.top;
}

void TWizardWindow::ShowForm() {
  if (Handle() == nullptr || FShowingForm)
    return;
  FShowingForm = true;
  ShowActivePage();
  const std::wstring caption = WideFromUtf8(FForm.Caption);
  if (TextOf(Handle()) != FForm.Caption)
    SetWindowTextW(Handle(), caption.c_str());
  ShowStates(static_cast<int>(FForm.ActivePage()));
  ShowButtons();
  ShowPage();
  FocusRequested();
  FShowingForm = false;
}

// The sheet shows the model's page; while the sheet is between pages (it has
// none current) it is left to finish.
void TWizardWindow::ShowActivePage() {
  const int page = static_cast<int>(FForm.ActivePage());
  HWND shown = reinterpret_cast<HWND>(SendMessageW(Handle(), PSM_GETCURRENTPAGEHWND, 0, 0));
  if (shown != nullptr && shown != FPages[static_cast<std::size_t>(page)])
    SendMessageW(Handle(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
}

// The sheet's idea of its buttons follows the model's, and the default
// button is Next, or Finish where Next is disabled.
void TWizardWindow::ShowButtons() {
  const DWORD buttons = (FForm.actBack.Enabled ? PSWIZB_BACK : 0) |
                        (FForm.actNext.Enabled ? PSWIZB_NEXT : 0) |
                        (FForm.actFinish.Enabled ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH);
  if (buttons != FWizardButtons) {
    FWizardButtons = buttons;
    SendMessageW(Handle(), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(buttons));
    ShowStates(static_cast<int>(FForm.ActivePage()));
  }
  SetDefault(FForm.actNext.Enabled ? "actNext" : "actFinish");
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

void TWizardWindow::Shown() {
  ShowForm();
}

// Runs a user action on the model and shows the model's state; outside the
// sheet's own questions, a result of the model ends the wizard. An exception
// must not cross the system's dialog loop: the host reports it.
void TWizardWindow::Forward(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    FUser.HandleException(error);
  }
  if (Handle() == nullptr)
    return;
  ShowForm();
  if (!FNotified && FForm.ModalResult() != TModalResult::mrNone)
    Close(FForm.ModalResult() == TModalResult::mrOk ? IDOK : IDCANCEL);
}

}  // namespace migwizard
