// IDialogHost: what a dialog's Qt view needs of the host to show itself: a
// modal run through the host (so that a test's modal hook answers it, see
// TQtUserInterface::RunModal) and the host's handler of exceptions that
// reach the view. The views know the host only through it.
#pragma once

#include <QDialog>
#include <QWidget>
#include <exception>

namespace migwizard {

class IDialogHost {
 public:
  virtual ~IDialogHost() = default;
  // Shows a dialog modally and returns QDialog's result code.
  virtual int RunModal(QDialog& dialog) = 0;
  // Shows an exception that reached a view, as the host shows any other.
  virtual void HandleException(const std::exception& error) = 0;
};

// Places a dialog in the middle of the screen its parent is on.
void CentreOnScreen(QWidget& dialog);

}  // namespace migwizard
