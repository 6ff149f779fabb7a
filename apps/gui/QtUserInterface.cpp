#include "QtUserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <thread>

#include "MessageIcons.h"
#include "PreviewView.h"
#include "ProgressView.h"
#include "QtText.h"
#include "ResultsView.h"
#include "SaveWarnView.h"
#include "WizardView.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include "wizard/ResultsForm.h"
#include "wizard/SaveWarn.h"
#include "wizard/WizardForm.h"

namespace migwizard {

namespace {

const char* const TextShownInHost =
    "No program of the desktop opens \"%s\"; it is shown in a tab of the main window instead.";
const char* const TextCannotOpenDocument =
    "Cannot open \"%s\": no program of the desktop opens it.";

bool LaunchOnDesktop(const std::string& fileName) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(fileName)));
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

// The work's side of the progress dialog: what the work reports is queued
// to the dialog on the interface thread; the cancel request is read from it.
class TWorkerProgress : public IProgress {
 public:
  TWorkerProgress(TProgressView& view, const TQtUserInterface::TProgressHook& hook)
      : FView(view), FHook(hook) {}

  void PhaseStarted(const std::string& phase, bool cancellable) override {
    QMetaObject::invokeMethod(
        &FView,
        [view = &FView, text = ToQString(phase), cancellable] {
          view->ShowPhase(text, cancellable);
        },
        Qt::QueuedConnection);
    if (FHook)
      FHook(phase, -1);
  }
  void ItemStarted(int index, int count, const std::string& item) override {
    QMetaObject::invokeMethod(
        &FView,
        [view = &FView, index, count, text = ToQString(item)] {
          view->ShowItem(index, count, text);
        },
        Qt::QueuedConnection);
    if (FHook)
      FHook(std::string(), index);
  }
  bool CancelRequested() override { return FView.CancelRequested(); }

 private:
  TProgressView& FView;
  const TQtUserInterface::TProgressHook& FHook;
};

bool OnInterfaceThread() {
  return QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

QStringList NameFiltersFromFilter(const std::string& filter) {
  const QStringList parts = ToQString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << NameFilter(parts[i], parts[i + 1]);
  return filters;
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
  if (auto* results = dynamic_cast<TResultsForm*>(&dialog)) {
    TResultsView view(*results, FParent);
    const TModalResult result = view.Execute(*this);
    if (FChecklistViewer && !results->ChecklistPath().empty())
      FChecklistViewer(results->ChecklistPath());
    return result;
  }
  if (auto* preview = dynamic_cast<TPreviewForm*>(&dialog)) {
    // Over the wizard, which is the active window while it runs.
    QWidget* active = QApplication::activeModalWidget();
    TPreviewView view(*preview, active ? active : FParent);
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

bool TQtUserInterface::AskYesNo(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(text),
                  QMessageBox::Yes | QMessageBox::No, FParent);
  box.setDefaultButton(QMessageBox::No);
  return RunModal(box) == QMessageBox::Yes;
}

bool TQtUserInterface::SelectFile(const std::string& title, const std::string& filter,
                                  std::string& fileName) {
  return PickFile(title, filter, fileName, false);
}

// The dialog asks before replacing a file that is there.
bool TQtUserInterface::SelectSaveFile(const std::string& title, const std::string& filter,
                                      std::string& fileName) {
  return PickFile(title, filter, fileName, true);
}

// An existing file to open, or any name to save under.
bool TQtUserInterface::PickFile(const std::string& title, const std::string& filter,
                                std::string& fileName, bool save) {
  QFileDialog dialog(FParent, ToQString(title));
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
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

// The work starts once the dialog's loop runs and ends before the dialog
// closes; its exception is raised again here, on the interface thread.
void TQtUserInterface::RunWithProgress(const std::string& title,
                                       const std::function<void(IProgress& progress)>& work) {
  TProgressView view(ToQString(title), FParent);
  TWorkerProgress progress(view, FProgressHook);
  std::exception_ptr failure;
  std::thread worker;
  QTimer::singleShot(0, &view, [&] {
    worker = std::thread([&] {
      try {
        work(progress);
      } catch (...) {
        failure = std::current_exception();
      }
      QMetaObject::invokeMethod(
          &view, [&view] { view.Finish(); }, Qt::QueuedConnection);
    });
  });
  CentreOnScreen(view);
  RunModal(view);
  if (worker.joinable())
    worker.join();
  if (failure)
    std::rethrow_exception(failure);
}

void TQtUserInterface::OpenDocument(const std::string& fileName) {
  if (!OnInterfaceThread()) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, fileName] { OpenDocument(fileName); },
        Qt::BlockingQueuedConnection);
    return;
  }
  if (FDocumentOpener) {
    FDocumentOpener(fileName);
    return;
  }
  if (FDesktopLauncher ? FDesktopLauncher(fileName) : LaunchOnDesktop(fileName))
    return;
  if (FDocumentViewer && FDocumentViewer(fileName)) {
    MessageBox(FormatText(TextShownInHost, {fileName}), HostTitle, TMessageIcon::miInformation);
    return;
  }
  MessageBox(FormatText(TextCannotOpenDocument, {fileName}), HostTitle, TMessageIcon::miWarning);
}

void TQtUserInterface::HandleException(const std::exception& error) {
  MessageBox(error.what(), HostTitle, TMessageIcon::miError);
}

}  // namespace migwizard
