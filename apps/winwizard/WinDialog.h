// TWinDialog: a modal Win32 dialog that shows a dialog model's controls. A
// view adds one window per control of the model, under the control's name,
// at a place given in pixels at 96 DPI (scaled to the monitor's DPI, and
// again when the window moves to a monitor of another DPI), and calls
// ShowStates whenever the model may have changed: each window takes its
// control's caption, enabled and visible flags, check, text and lists. Only
// what differs is touched, and the notifications the windows send meanwhile
// are not taken for the user's doing.
//
// The dialog runs the system's dialog loop, so the keyboard works as it does
// in any Windows dialog: Tab between the controls, Alt and the underlined
// letter, Enter for the default button, Escape for Cancel.
//
// A test sets a shown hook, called with each dialog once it shows, inside
// its modal loop; it answers the dialog by sending its windows the messages
// the user's input would cause.
//
// A view that is not one plain dialog (the wizard's property sheet) shows
// itself in ShowModal, calls Initialise with its top window, puts the
// controls of a page into that page's window (ControlParent), takes windows
// the system made into its list (Adopt) and routes their messages to
// HandleMessage.
#pragma once

#include "WinApi.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "WinControl.h"
#include "wizard/DialogControls.h"

namespace migwizard {

class TWinDialog {
 public:
  using TShownHook = std::function<void(TWinDialog& dialog)>;

  // `width` and `height`: the client area at 96 DPI.
  TWinDialog(int width, int height);
  virtual ~TWinDialog() = default;
  TWinDialog(const TWinDialog&) = delete;
  TWinDialog& operator=(const TWinDialog&) = delete;

  // Shows the dialog modally over `owner` (may be null); returns the code
  // passed to Close.
  INT_PTR Execute(HWND owner);
  virtual void Close(INT_PTR code);

  HWND Handle() const { return FHandle; }
  const std::vector<TWinControl>& Controls() const { return FControls; }
  // The control of that name, or null.
  const TWinControl* Find(std::string_view name) const;
  HWND Window(std::string_view name) const;
  // The window's caption (or an edit's text) as UTF-8.
  static std::string TextOf(HWND window);
  // The page whose controls are showing (-1 when the dialog has none).
  int ShownPage() const { return FShownPage; }
  int Dpi() const { return FDpi; }

  // Called with every dialog once it shows (tests); null for none.
  static void SetShownHook(TShownHook hook);

  // Posted to the dialog's window once it exists; handled by HandleMessage,
  // which shows the window and calls Shown and the shown hook.
  static constexpr UINT ShownMessage = WM_APP + 1;

  // The DPI of the monitor the window is on (of the primary one for null).
  static int WindowDpi(HWND window);
  // An in-memory dialog template without controls, in DWORD storage as the
  // system wants it; its font is the shell's dialog font at 8 points.
  static std::vector<DWORD> DialogTemplate(DWORD style, int cx, int cy,
                                           std::wstring_view title = {});

 protected:
  // Makes the windows (Add) when the dialog is created.
  virtual void Build() = 0;
  // The dialog's title.
  virtual std::string Title() const = 0;
  // A control was worked: BN_CLICKED, EN_CHANGE, CBN_*, LBN_* (the code).
  virtual void Command(const TWinControl& control, int code) {
    (void)control;
    (void)code;
  }
  // An entry's check box of a check list changed by the user.
  virtual void ItemChecked(const TWinControl& control, int index, bool checked) {
    (void)control;
    (void)index;
    (void)checked;
  }
  // Escape or the close box.
  virtual void Cancel() = 0;
  // Runs every IdleInterval milliseconds while the dialog shows (0: never).
  virtual void Idle() {}
  virtual int IdleInterval() const { return 0; }
  // Paints an owner-drawn picture.
  virtual void PaintPicture(const TWinControl& control, HDC dc, const RECT& area) {
    (void)control;
    (void)dc;
    (void)area;
  }
  // After the dialog has been shown for the first time and before the hook.
  virtual void Shown() {}
  // Runs the modal loop of the dialog's window, which calls Initialise.
  virtual INT_PTR ShowModal(HWND owner);
  // The window the controls of `page` are made in.
  virtual HWND ControlParent(int page) const {
    (void)page;
    return FHandle;
  }
  // Sizes the dialog's window to its client area at the current DPI.
  virtual void FitWindow();

  // The dialog's window is made: fonts, Build, title, places, centred, the
  // idle timer and the shown hook.
  void Initialise(HWND window);
  // The dialog's messages, and those a view routes here from windows of its own.
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Every control at its place and in its font for the current DPI.
  void PlaceControls();
  // Makes the fonts for the current DPI.
  void MakeFonts();
  void SetDpi(int dpi) { FDpi = dpi; }

  // Adds the window of a control; `state` may be null. Returns its handle.
  HWND Add(std::string name, TWinControlKind kind, TControlState* state, RECT place, int page = -1);
  // Takes a window the system made (placed by the system) as a control.
  void Adopt(std::string name, TWinControlKind kind, TControlState* state, HWND window);
  // Shows the models' states and the page `page` (-1: every control).
  void ShowStates(int page = -1);
  // The default button, pressed by Enter.
  void SetDefault(std::string_view name);
  void Focus(std::string_view name);
  int Scale(int pixels) const;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PlaceWindows();
  void OnCommand(WPARAM wParam);
  INT_PTR OnNotify(const NMHDR& header);
  void ShowState(const TWinControl& control);
  const TWinControl* FindById(int id) const;

  int FWidth;
  int FHeight;
  int FDpi = 96;
  HWND FHandle = nullptr;
  HFONT FFont = nullptr;
  HFONT FBoldFont = nullptr;
  HFONT FCodeFont = nullptr;
  std::vector<TWinControl> FControls;
  int FShownPage = -1;
  int FShowing = 0;  // >0 while the view shows the model's state
};

}  // namespace migwizard
