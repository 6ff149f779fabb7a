// The system's icon of each kind of message, for message boxes and for the
// pictures of the dialogs that show one.
#pragma once

#include "WinApi.h"

#include "ide/IdeInterfaces.h"

namespace migwizard {

// MB_ICONINFORMATION, MB_ICONERROR, ... for MessageBoxW.
UINT MessageBoxIcon(TMessageIcon icon);
// Draws the system's icon of the kind into `area`.
void PaintMessageIcon(HDC dc, const RECT& area, TMessageIcon icon);

}  // namespace migwizard
