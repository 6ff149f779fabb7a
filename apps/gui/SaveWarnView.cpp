#include "SaveWarnView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "DialogHost.h"
#include "QtText.h"

namespace migwizard {

namespace {

constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

}  // namespace

template <class TWidget>
TWidget* TSaveWarnView::Make(const char* name, TControlKind kind) {
  for (const TNamedControl& control : FForm.Controls()) {
    if (control.Name != name)
      continue;
    auto* widget = new TWidget(this);  // owned by the dialog
    widget->setObjectName(name);
    FBindings.push_back({name, kind, widget, control.Control});
    return widget;
  }
  return nullptr;
}

TSaveWarnView::TSaveWarnView(TSaveWarnForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FForm(form) {
  setObjectName("SaveWarnForm");
  setModal(true);
  setFixedSize(TSaveWarnForm::ClientWidth, TSaveWarnForm::ClientHeight);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 12, 12, 10);
  grid->setHorizontalSpacing(12);
  grid->addWidget(BuildIcon(), 0, 0, Qt::AlignTop);
  auto* question = Make<QLabel>("lblWarn", TControlKind::Label);
  question->setWordWrap(true);
  grid->addWidget(question, 0, 1);
  grid->addLayout(BuildNote(), 1, 1);
  auto* dontAsk = Make<QCheckBox>("chkDontAsk", TControlKind::Check);
  connect(dontAsk, &QCheckBox::clicked, this, [this](bool checked) {
    FForm.chkDontAsk.Checked = checked;
    ShowForm();
  });
  grid->addWidget(dontAsk, 2, 1);
  grid->setRowStretch(3, 1);
  grid->addLayout(BuildButtons(), 4, 0, 1, 2);
}

// The system's question icon.
QWidget* TSaveWarnView::BuildIcon() {
  auto* icon = Make<QLabel>("Image1", TControlKind::Label);
  icon->setFixedSize(IconSize, IconSize);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(IconSize, IconSize));
  return icon;
}

// "Note:" and the note beside it.
QLayout* TSaveWarnView::BuildNote() {
  auto* note = Make<QLabel>("lblNote", TControlKind::Label);
  note->setWordWrap(true);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(Make<QLabel>("Label2", TControlKind::Label), 0, Qt::AlignTop);
  row->addWidget(note, 1);
  return row;
}

TSaveWarnView::~TSaveWarnView() = default;

QLayout* TSaveWarnView::BuildButtons() {
  auto* yes = Make<QPushButton>("OKBtn", TControlKind::Button);
  auto* no = Make<QPushButton>("CancelBtn", TControlKind::Button);
  yes->setDefault(true);
  for (QPushButton* button : {yes, no})
    button->setFixedSize(ButtonWidth, ButtonHeight);
  connect(yes, &QPushButton::clicked, this, [this] {
    FForm.OKBtnClick();
    QDialog::accept();
  });
  connect(no, &QPushButton::clicked, this, [this] { reject(); });
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(yes);
  row->addSpacing(8);
  row->addWidget(no);
  row->addStretch(1);
  return row;
}

TModalResult TSaveWarnView::Execute(IDialogHost& host) {
  ShowForm();
  CentreOnScreen(*this);
  host.RunModal(*this);
  if (FForm.ModalResult() == TModalResult::mrNone)
    FForm.SetModalResult(TModalResult::mrNo);
  return FForm.ModalResult();
}

void TSaveWarnView::ShowForm() {
  setWindowTitle(ToQString(FForm.Caption));
  for (const TControlBinding& binding : FBindings) {
    if (binding.Name != "Image1")
      ShowState(binding);
  }
}

// No, Escape and the close box all answer No.
void TSaveWarnView::reject() {
  FForm.CancelBtnClick();
  QDialog::reject();
}

}  // namespace migwizard
