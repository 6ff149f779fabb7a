#include "ResultsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "MessageIcons.h"
#include "QtText.h"

namespace migwizard {

TResultsView::TResultsView(TResultsForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog), FForm(form) {
  setObjectName("ResultsForm");
  setWindowTitle(ToQString(form.Caption));
  setModal(true);
  const bool lists = form.lbNotConverted.Visible || form.lbFollowUp.Visible;
  resize(lists ? 640 : 520, lists ? 420 : 180);
  auto* counts = new QVBoxLayout;
  for (const auto& [name, state] :
       {std::pair<const char*, const TControlState*>{"lblOutcome", &form.lblOutcome},
        {"lblFilesChanged", &form.lblFilesChanged},
        {"lblConverted", &form.lblConverted},
        {"lblNotConverted", &form.lblNotConverted}})
    counts->addWidget(Label(name, *state));
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(BuildIcon(), 0, Qt::AlignTop);
  top->addLayout(counts, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(top);
  layout->addWidget(List("lbNotConverted", form.lbNotConverted), 1);
  // What is left to do by hand; activating an item opens its unit at its line.
  layout->addWidget(Label("lblFollowUp", form.lblFollowUp));
  QWidget* followUps = List("lbFollowUp", form.lbFollowUp);
  connect(static_cast<QListWidget*>(followUps), &QListWidget::itemActivated, this,
          [this, followUps](QListWidgetItem* item) {
            FForm.lbFollowUpActivate(static_cast<QListWidget*>(followUps)->row(item));
          });
  layout->addWidget(followUps, 1);
  layout->addStretch(0);
  layout->addLayout(BuildButtons());
}

TResultsView::~TResultsView() = default;

QWidget* TResultsView::BuildIcon() {
  auto* icon = new QLabel(this);
  icon->setObjectName("imgOutcome");
  icon->setFixedSize(IconSize, IconSize);
  icon->setPixmap(style()->standardIcon(BoxPixmap(FForm.OutcomeIcon)).pixmap(IconSize, IconSize));
  return icon;
}

QWidget* TResultsView::Label(const char* name, const TControlState& state) {
  auto* label = new QLabel(ToQString(state.Caption), this);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setVisible(state.Visible);
  return label;
}

QWidget* TResultsView::List(const char* name, const TListState& state) {
  auto* list = new QListWidget(this);
  list->setObjectName(name);
  for (const std::string& item : state.Items) {
    list->addItem(ToQString(item));
    list->item(list->count() - 1)->setToolTip(ToQString(item));
  }
  list->setVisible(state.Visible);
  return list;
}

QLayout* TResultsView::BuildButtons() {
  auto* openLog = new QPushButton(ToQString(FForm.btOpenLog.Caption), this);
  openLog->setObjectName("btOpenLog");
  openLog->setEnabled(FForm.btOpenLog.Enabled);
  openLog->setAutoDefault(false);
  auto* saveReport = new QPushButton(ToQString(FForm.btSaveReport.Caption), this);
  saveReport->setObjectName("btSaveReport");
  saveReport->setEnabled(FForm.btSaveReport.Enabled);
  saveReport->setAutoDefault(false);
  auto* close = new QPushButton(ToQString(FForm.btClose.Caption), this);
  close->setObjectName("btClose");
  close->setDefault(true);
  connect(openLog, &QPushButton::clicked, this, [this] { FForm.btOpenLogClick(); });
  connect(saveReport, &QPushButton::clicked, this, [this] { FForm.btSaveReportClick(); });
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
  auto* row = new QHBoxLayout;
  row->addWidget(openLog);
  row->addWidget(saveReport);
  row->addStretch(1);
  row->addWidget(close);
  return row;
}

TModalResult TResultsView::Execute(IDialogHost& host) {
  CentreOnScreen(*this);
  host.RunModal(*this);
  return FForm.ModalResult();
}

void TResultsView::reject() {
  FForm.btCloseClick();
  QDialog::accept();
}

}  // namespace migwizard
