#include "QtUserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "QtText.h"
#include "SaveWarnView.h"
#include "WizardView.h"
#include "rtl/Exceptions.h"
#include "wizard/SaveWarn.h"
#include "wizard/WizardForm.h"

namespace migwizard {

namespace {

QMessageBox::Icon BoxIcon(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::miInformation:
      return QMessageBox::Information;
    case TMessageIcon::miError:
      return QMessageBox::Critical;
    case TMessageIcon::miWarning:
      return QMessageBox::Warning;
    case TMessageIcon::miQuestion:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// "Undo files (*.reu)" and "*.reu" become "Undo files (*.reu)".
QString NameFilter(QString description, const QString& patterns) {
  const qsizetype open = description.lastIndexOf('(');
  if (open > 0 && description.trimmed().endsWith(')'))
    description = description.left(open).trimmed();
  QStringList list = patterns.split(';', Qt::SkipEmptyParts);
  for (QString& pattern : list)
    pattern = pattern.trimmed() == "*.*" ? QString("*") : pattern.trimmed();
  return description + " (" + list.join(' ') + ")";
}

// Opens the picker in the folder of `fileName`, with the file selected when
// it names one.
void StartIn(QFileDialog& dialog, const std::string& fileName) {
  if (fileName.empty())
    return;
  const QFileInfo info(ToQString(fileName));
  if (info.isDir()) {
    dialog.setDirectory(info.absoluteFilePath());
    return;
  }
  dialog.setDirectory(info.absolutePath());
  dialog.selectFile(info.fileName());
}

bool RunPicker(TQtUserInterface& ui, QFileDialog& dialog, std::string& result) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (ui.RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  result = dialog.selectedFiles().front().toStdString();
  return true;
}

}  // namespace

QStringList NameFiltersFromFilter(const std::string& filter) {
  const QStringList parts = ToQString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << NameFilter(parts[i], parts[i + 1]);
  return filters;
}

void CentreOnScreen(QWidget& dialog) {
  QWidget* anchor = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return;
  const QRect area = screen->availableGeometry();
  const QSize size = dialog.frameGeometry().size();
  dialog.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

TQtUserInterface::~TQtUserInterface() {
  while (FBusyDepth > 0)
    EndBusy();
}

TModalResult TQtUserInterface::ShowModal(TDialogModel& dialog) {
  if (auto* wizard = dynamic_cast<TWizardForm*>(&dialog)) {
    TWizardView view(*wizard, FParent);
    return view.Execute(*this);
  }
  if (auto* warning = dynamic_cast<TSaveWarnForm*>(&dialog)) {
    TSaveWarnView view(*warning, FParent);
    return view.Execute(*this);
  }
  throw Exception("The host has no view for this dialog.");
}

int TQtUserInterface::RunModal(QDialog& dialog) {
  if (FModalHook) {
    QDialog* shown = &dialog;
    QTimer::singleShot(0, shown, [this, shown] { FModalHook(*shown); });
  }
  return dialog.exec();
}

void TQtUserInterface::MessageBox(const std::string& text, const std::string& caption,
                                  TMessageIcon icon) {
  QMessageBox box(BoxIcon(icon), ToQString(caption), ToQString(text), QMessageBox::Ok, FParent);
  RunModal(box);
}

bool TQtUserInterface::SelectFile(const std::string& title, const std::string& filter,
                                  std::string& fileName) {
  QFileDialog dialog(FParent, ToQString(title));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(NameFiltersFromFilter(filter));
  StartIn(dialog, fileName);
  return RunPicker(*this, dialog, fileName);
}

bool TQtUserInterface::SelectFolder(const std::string& title, std::string& folder) {
  QFileDialog dialog(FParent, ToQString(title));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  StartIn(dialog, folder);
  return RunPicker(*this, dialog, folder);
}

void TQtUserInterface::BeginBusy() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++FBusyDepth;
}

void TQtUserInterface::EndBusy() {
  if (FBusyDepth == 0)
    return;
  --FBusyDepth;
  QApplication::restoreOverrideCursor();
}

void TQtUserInterface::OpenDocument(const std::string& fileName) {
  if (FDocumentOpener) {
    FDocumentOpener(fileName);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(fileName)));
}

void TQtUserInterface::HandleException(const std::exception& error) {
  MessageBox(error.what(), HostTitle, TMessageIcon::miError);
}

}  // namespace migwizard
