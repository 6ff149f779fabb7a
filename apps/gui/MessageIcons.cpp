#include "MessageIcons.h"

namespace migwizard {

namespace {

// Each kind of message with its box icon and its picture in the style.
struct TIconKind {
  TMessageIcon Kind;
  QMessageBox::Icon Box;
  QStyle::StandardPixmap Pixmap;
};
const TIconKind IconKinds[] = {
    {TMessageIcon::miInformation, QMessageBox::Information, QStyle::SP_MessageBoxInformation},
    {TMessageIcon::miError, QMessageBox::Critical, QStyle::SP_MessageBoxCritical},
    {TMessageIcon::miWarning, QMessageBox::Warning, QStyle::SP_MessageBoxWarning},
    {TMessageIcon::miQuestion, QMessageBox::Question, QStyle::SP_MessageBoxQuestion},
};

const TIconKind& IconKind(TMessageIcon icon) {
  for (const TIconKind& kind : IconKinds) {
    if (kind.Kind == icon)
      return kind;
  }
  return IconKinds[0];
}

}  // namespace

QMessageBox::Icon BoxIcon(TMessageIcon icon) {
  return IconKind(icon).Box;
}

QStyle::StandardPixmap BoxPixmap(TMessageIcon icon) {
  return IconKind(icon).Pixmap;
}

}  // namespace migwizard
