#include "WinDialog.h"

#include <commctrl.h>

#include <utility>

#include "WinControlState.h"
#include "rtl/WideText.h"

namespace migwizard {

namespace {

constexpr UINT_PTR IdleTimer = 1;
constexpr int FirstControlId = 1000;
// A combo box's window reaches below its edit field to hold the drop list.
constexpr int ComboDropHeight = 160;
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

TWinDialog::TShownHook& ShownHook() {
  static TWinDialog::TShownHook hook;
  return hook;
}

struct TWindowClass {
  const wchar_t* Class;
  DWORD Style;
  DWORD ExStyle;
};

TWindowClass ClassOf(TWinControlKind kind) {
  const DWORD tab = WS_TABSTOP;
  const DWORD memo = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | tab;
  switch (kind) {
    case TWinControlKind::Label:
    case TWinControlKind::Title:
      return {L"STATIC", SS_LEFT, 0};
    case TWinControlKind::Text:
      return {L"EDIT", memo, WS_EX_CLIENTEDGE};
    case TWinControlKind::Code:
      return {L"EDIT", memo | WS_HSCROLL | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case TWinControlKind::Button:
      return {L"BUTTON", BS_PUSHBUTTON | tab, 0};
    case TWinControlKind::Radio:
      return {L"BUTTON", BS_RADIOBUTTON | tab, 0};
    case TWinControlKind::Check:
      return {L"BUTTON", BS_CHECKBOX | tab, 0};
    case TWinControlKind::Edit:
      return {L"EDIT", ES_AUTOHSCROLL | tab, WS_EX_CLIENTEDGE};
    case TWinControlKind::Combo:
      return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | tab, 0};
    case TWinControlKind::CheckList:
      return {WC_LISTVIEWW,
              LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | tab,
              WS_EX_CLIENTEDGE};
    case TWinControlKind::List:
      return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | tab,
              WS_EX_CLIENTEDGE};
    case TWinControlKind::Progress:
      return {PROGRESS_CLASSW, 0, 0};
    case TWinControlKind::Picture:
      return {L"STATIC", SS_OWNERDRAW, 0};
    case TWinControlKind::Bevel:
      return {L"STATIC", SS_ETCHEDHORZ, 0};
  }
  return {L"STATIC", 0, 0};
}

}  // namespace

TWinDialog::TWinDialog(int width, int height) : FWidth(width), FHeight(height) {}

void TWinDialog::SetShownHook(TShownHook hook) {
  ShownHook() = std::move(hook);
}

// Where the system can tell; else the screen's.
int TWinDialog::WindowDpi(HWND window) {
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<TGetDpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpi != nullptr && window != nullptr) {
    if (const UINT dpi = getDpi(window))
      return static_cast<int>(dpi);
  }
  HDC dc = GetDC(window);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi > 0 ? dpi : 96;
}

// The font entry makes the system send WM_SETFONT; the views set their own
// fonts. DLGTEMPLATE must start on a DWORD boundary, hence the storage.
std::vector<DWORD> TWinDialog::DialogTemplate(DWORD style, int cx, int cy,
                                              std::wstring_view title) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
  header->style = style | DS_SETFONT;
  header->cx = static_cast<short>(cx);
  header->cy = static_cast<short>(cy);
  words.push_back(0);  // no menu
  words.push_back(0);  // the standard dialog class
  for (const wchar_t c : title)
    words.push_back(static_cast<WORD>(c));
  words.push_back(0);
  words.push_back(8);  // font size
  for (const wchar_t c : std::wstring_view(L"MS Shell Dlg 2"))
    words.push_back(static_cast<WORD>(c));
  words.push_back(0);
  std::vector<DWORD> storage((words.size() + 1) / 2 + 1, 0);
  std::copy(words.begin(), words.end(), reinterpret_cast<WORD*>(storage.data()));
  return storage;
}

INT_PTR TWinDialog::Execute(HWND owner) {
  const INT_PTR result = ShowModal(owner);
  FHandle = nullptr;
  return result;
}

INT_PTR TWinDialog::ShowModal(HWND owner) {
  const std::vector<DWORD> words = DialogTemplate(DialogStyle, 100, 100);
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                 reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
                                 DialogProc, reinterpret_cast<LPARAM>(this));
}

void TWinDialog::Close(INT_PTR code) {
  if (FHandle != nullptr)
    EndDialog(FHandle, code);
}

const TWinControl* TWinDialog::Find(std::string_view name) const {
  for (const TWinControl& control : FControls) {
    if (control.Name == name)
      return &control;
  }
  return nullptr;
}

HWND TWinDialog::Window(std::string_view name) const {
  const TWinControl* control = Find(name);
  return control ? control->Handle : nullptr;
}

std::string TWinDialog::TextOf(HWND window) {
  return Utf8FromWide(WindowText(window));
}

int TWinDialog::Scale(int pixels) const {
  return MulDiv(pixels, FDpi, 96);
}

INT_PTR CALLBACK TWinDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<TWinDialog*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    dialog->Initialise(window);
    return TRUE;
  }
  auto* dialog = reinterpret_cast<TWinDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  return dialog != nullptr ? dialog->HandleMessage(message, wParam, lParam) : FALSE;
}

void TWinDialog::Initialise(HWND window) {
  FHandle = window;
  FDpi = WindowDpi(window);
  MakeFonts();
  Build();
  SetWindowTextW(window, WideFromUtf8(Title()).c_str());
  PlaceWindows();
  // Centred on the screen the dialog is on.
  RECT frame;
  GetWindowRect(window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  SetWindowPos(window, nullptr, (area.left + area.right - (frame.right - frame.left)) / 2,
               (area.top + area.bottom - (frame.bottom - frame.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  if (IdleInterval() > 0)
    SetTimer(window, IdleTimer, static_cast<UINT>(IdleInterval()), nullptr);
  PostMessageW(window, ShownMessage, 0, 0);
}

void TWinDialog::MakeFonts() {
  for (HFONT font : {FFont, FBoldFont, FCodeFont}) {
    if (font != nullptr)
      DeleteObject(font);
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  face.lfHeight = -MulDiv(9, FDpi, 72);
  FFont = CreateFontIndirectW(&face);
  face.lfWeight = FW_BOLD;
  FBoldFont = CreateFontIndirectW(&face);
  LOGFONTW code{};
  code.lfHeight = face.lfHeight;
  code.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  wcscpy_s(code.lfFaceName, L"Consolas");
  FCodeFont = CreateFontIndirectW(&code);
}

HWND TWinDialog::Add(std::string name, TWinControlKind kind, TControlState* state, RECT place,
                     int page) {
  const TWindowClass windowClass = ClassOf(kind);
  const int id = FirstControlId + static_cast<int>(FControls.size());
  HWND window = CreateWindowExW(windowClass.ExStyle, windowClass.Class, L"",
                                WS_CHILD | windowClass.Style, 0, 0, 0, 0, ControlParent(page),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
  if (kind == TWinControlKind::CheckList) {
    SendMessageW(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    SendMessageW(window, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  }
  FControls.push_back({std::move(name), kind, window, state, page, place, id});
  return window;
}

void TWinDialog::Adopt(std::string name, TWinControlKind kind, TControlState* state, HWND window) {
  FControls.push_back(
      {std::move(name), kind, window, state, -1, RECT{}, GetDlgCtrlID(window), false});
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
}

void TWinDialog::PlaceWindows() {
  PlaceControls();
  FitWindow();
}

void TWinDialog::PlaceControls() {
  for (const TWinControl& control : FControls) {
    if (!control.Placed) {
      SendMessageW(control.Handle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), TRUE);
      continue;
    }
    const RECT& at = control.Place;
    int height = Scale(at.bottom - at.top);
    if (control.Kind == TWinControlKind::Combo)
      height += Scale(ComboDropHeight);
    MoveWindow(control.Handle, Scale(at.left), Scale(at.top), Scale(at.right - at.left), height,
               FALSE);
    HFONT font = control.Kind == TWinControlKind::Title  ? FBoldFont
                 : control.Kind == TWinControlKind::Code ? FCodeFont
                                                         : FFont;
    SendMessageW(control.Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (control.Kind == TWinControlKind::Combo)
      SendMessageW(control.Handle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                   Scale(at.bottom - at.top) - 6);
    if (control.Kind == TWinControlKind::CheckList)
      SendMessageW(control.Handle, LVM_SETCOLUMNWIDTH, 0, Scale(at.right - at.left) - 24);
  }
}

void TWinDialog::FitWindow() {
  RECT client{0, 0, Scale(FWidth), Scale(FHeight)};
  AdjustWindowRectEx(&client, DialogStyle, FALSE, 0);
  SetWindowPos(FHandle, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
               SWP_NOMOVE | SWP_NOZORDER);
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinDialog::ShowStates(int page) {
  ++FShowing;
  FShownPage = page;
  for (const TWinControl& control : FControls)
    ShowState(control);
  --FShowing;
}

void TWinDialog::ShowState(const TWinControl& control) {
  const bool onPage = control.Page < 0 || control.Page == FShownPage;
  const bool visible = onPage && (control.State == nullptr || control.State->Visible);
  if (((GetWindowLongW(control.Handle, GWL_STYLE) & WS_VISIBLE) != 0) != visible)
    ShowWindow(control.Handle, visible ? SW_SHOWNA : SW_HIDE);
  if (control.State == nullptr)
    return;
  if ((IsWindowEnabled(control.Handle) != FALSE) != control.State->Enabled)
    EnableWindow(control.Handle, control.State->Enabled);
  ShowControlState(control);
}

void TWinDialog::SetDefault(std::string_view name) {
  const TWinControl* control = Find(name);
  if (control == nullptr)
    return;
  const auto current = static_cast<int>(LOWORD(SendMessageW(FHandle, DM_GETDEFID, 0, 0)));
  if (current != control->Id)
    SendMessageW(FHandle, DM_SETDEFID, static_cast<WPARAM>(control->Id), 0);
}

void TWinDialog::Focus(std::string_view name) {
  if (HWND window = Window(name))
    SendMessageW(FHandle, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
}

const TWinControl* TWinDialog::FindById(int id) const {
  for (const TWinControl& control : FControls) {
    if (control.Id == id && control.Placed)
      return &control;
  }
  return nullptr;
}

void TWinDialog::OnCommand(WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id == IDCANCEL) {
    Cancel();
    return;
  }
  if (FShowing > 0)
    return;
  if (const TWinControl* control = FindById(id))
    Command(*control, HIWORD(wParam));
}

// A check box of a check list: the state image changes from one kind (1,
// unchecked) to the other (2, checked); the first image an entry gets is not
// the user's doing.
INT_PTR TWinDialog::OnNotify(const NMHDR& header) {
  const TWinControl* control = FindById(static_cast<int>(header.idFrom));
  if (control == nullptr || control->Kind != TWinControlKind::CheckList ||
      header.code != LVN_ITEMCHANGED || FShowing > 0)
    return FALSE;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  const UINT oldImage = (change.uOldState & LVIS_STATEIMAGEMASK) >> 12;
  const UINT newImage = (change.uNewState & LVIS_STATEIMAGEMASK) >> 12;
  if ((change.uChanged & LVIF_STATE) != 0 && oldImage != 0 && newImage != oldImage)
    ItemChecked(*control, change.iItem, newImage == 2);
  return FALSE;
}

INT_PTR TWinDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(wParam);
      return TRUE;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (const TWinControl* control = FindById(static_cast<int>(item.CtlID)))
        PaintPicture(*control, item.hDC, item.rcItem);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == IdleTimer)
        Idle();
      return TRUE;
    case ShownMessage:
      // The system shows a dialog once its queue is empty, which may be
      // after this message: the view and the hook see it showing.
      if (!IsWindowVisible(FHandle))
        ShowWindow(FHandle, SW_SHOW);
      Shown();
      if (ShownHook())
        ShownHook()(*this);
      return TRUE;
    case WM_DPICHANGED: {
      FDpi = HIWORD(wParam);
      MakeFonts();
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(FHandle, nullptr, suggested.left, suggested.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
      PlaceWindows();
      return TRUE;
    }
    case WM_DESTROY:
      KillTimer(FHandle, IdleTimer);
      for (HFONT* font : {&FFont, &FBoldFont, &FCodeFont}) {
        DeleteObject(*font);
        *font = nullptr;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace migwizard
