#include "ProgressView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace migwizard {

namespace {

constexpr int DialogWidth = 480;

QLabel* NamedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);  // owned by the dialog
  label->setObjectName(name);
  return label;
}

}  // namespace

TProgressView::TProgressView(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("ProgressForm");
  setWindowTitle(title);
  setModal(true);
  setFixedWidth(DialogWidth);
  FPhase = NamedLabel(this, "lblPhase");
  QFont bold = FPhase->font();
  bold.setBold(true);
  FPhase->setFont(bold);
  FItem = NamedLabel(this, "lblFile");
  FItem->setTextFormat(Qt::PlainText);
  FCount = NamedLabel(this, "lblCount");
  FBar = new QProgressBar(this);
  FBar->setObjectName("pbProgress");
  FBar->setRange(0, 0);
  FBar->setTextVisible(false);
  FCancel = new QPushButton("&Cancel", this);
  FCancel->setObjectName("btCancel");
  FCancel->setToolTip(CancelTip);
  FCancel->setDefault(true);
  connect(FCancel, &QPushButton::clicked, this, [this] { RequestCancel(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(FCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  for (QWidget* widget : std::initializer_list<QWidget*>{FPhase, FItem, FBar, FCount})
    layout->addWidget(widget);
  layout->addLayout(buttons);
}

TProgressView::~TProgressView() = default;

void TProgressView::ShowPhase(const QString& phase, bool cancellable) {
  FPhase->setText(phase);
  const bool canCancel = cancellable && !CancelRequested();
  FCancel->setEnabled(canCancel);
  FCancel->setToolTip(cancellable ? CancelTip : NoCancelTip);
  if (!cancellable) {
    FItem->clear();
    FBar->setRange(0, 0);
  }
}

// The path is shortened in its middle to the label's width.
void TProgressView::ShowItem(int index, int count, const QString& item) {
  FItem->setToolTip(item);
  FItem->setText(FItem->fontMetrics().elidedText(item, Qt::ElideMiddle, FItem->width()));
  FBar->setRange(0, count);
  FBar->setValue(index);
  const QLocale locale = QLocale::system();
  FCount->setText("File " + locale.toString(index + 1) + " of " + locale.toString(count));
}

void TProgressView::Finish() {
  FFinished = true;
  QDialog::done(QDialog::Accepted);
}

void TProgressView::RequestCancel() {
  if (!FCancel->isEnabled())
    return;
  FCancelRequested.store(true);
  FCancel->setEnabled(false);
  FPhase->setText("Cancelling...");
}

// Escape and the close box are the Cancel button.
void TProgressView::reject() {
  RequestCancel();
}

// Only the end of the work closes the dialog.
void TProgressView::done(int result) {
  if (FFinished)
    QDialog::done(result);
}

}  // namespace migwizard
