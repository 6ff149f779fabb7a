#include "DialogHost.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>

namespace migwizard {

void CentreOnScreen(QWidget& dialog) {
  QWidget* anchor = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return;
  const QRect area = screen->availableGeometry();
  const QSize size = dialog.frameGeometry().size();
  dialog.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace migwizard
