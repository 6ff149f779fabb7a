// The Qt side of a message's kind: the icon of its message box and the
// picture of that icon in the style (the results window shows it beside the
// outcome).
#pragma once

#include <QMessageBox>
#include <QStyle>

#include "ide/IdeInterfaces.h"

namespace migwizard {

// The message box icon of a message's kind, and its picture in the style.
QMessageBox::Icon BoxIcon(TMessageIcon icon);
QStyle::StandardPixmap BoxPixmap(TMessageIcon icon);

}  // namespace migwizard
