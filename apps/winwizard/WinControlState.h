// Shows a dialog model's control state in the window that stands for it
// (TWinDialog): the caption, the check, the text, the lists. Only what
// differs is touched, so that showing the state again is cheap and does not
// disturb the user's typing or scrolling.
#pragma once

#include <string>
#include <vector>

#include "WinControl.h"

namespace migwizard {

void ShowControlState(const TWinControl& control);

// A window's caption, or an edit's text.
std::wstring WindowText(HWND window);

// Text with its lines ended by CR LF, as a multi-line edit shows them.
std::wstring EditLines(const std::string& text);

// The entries of a list box or a combo box's list, as UTF-8.
std::vector<std::string> ListEntries(HWND list, bool combo);

}  // namespace migwizard
