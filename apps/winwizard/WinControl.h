// A control of a Win32 dialog (TWinDialog): its kind, its window and the
// model's state it shows.
#pragma once

#include "WinApi.h"

#include <string>

#include "wizard/DialogControls.h"

namespace migwizard {

enum class TWinControlKind {
  Label,      // STATIC: the caption, wrapped; "&" marks the letter of the next control
  Title,      // STATIC in bold
  Text,       // read-only multi-line EDIT with a scroll bar: the caption
  Code,       // read-only multi-line EDIT in a fixed-pitch font: the TEditState's text
  Button,     // BUTTON
  Radio,      // BUTTON, radio style, checked by the model (TCheckState)
  Check,      // BUTTON, check box style (TCheckState)
  Edit,       // EDIT (TEditState)
  Combo,      // editable COMBOBOX with its history (TComboState)
  CheckList,  // list view with a check box per entry (TCheckListState)
  List,       // LISTBOX (TListState)
  Progress,   // progress bar (no model state)
  Picture,    // owner-drawn STATIC
  Bevel,      // etched horizontal line
};

// A control of the dialog: its window and the model's state it shows.
struct TWinControl {
  std::string Name;
  TWinControlKind Kind = TWinControlKind::Label;
  HWND Handle = nullptr;
  TControlState* State = nullptr;  // null for the view's own windows
  int Page = -1;                   // the page it is on; -1 on every page
  RECT Place{};                    // at 96 DPI, in the client area of its parent
  int Id = 0;
  bool Placed = true;  // false for a window the system places (a property sheet's buttons)
};

}  // namespace migwizard
