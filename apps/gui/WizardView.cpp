#include "WizardView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <string_view>

#include "DialogHost.h"
#include "QtText.h"

namespace migwizard {

namespace {

bool AcceptsFocus(const QWidget& widget) {
  return widget.isEnabled() && widget.isVisibleTo(widget.window()) &&
         (widget.focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

TWizardView::TWizardView(TWizardForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FForm(form) {
  setObjectName("WizardForm");
  setModal(true);
  BuildDialog();
  FIdleTimer.setInterval(IdleInterval);
  connect(&FIdleTimer, &QTimer::timeout, this, [this] {
    FForm.UpdateActions();
    ShowForm();
  });
}

TWizardView::~TWizardView() = default;

TModalResult TWizardView::Execute(IDialogHost& host) {
  FHost = &host;
  FForm.FormShow();
  ShowForm();
  CentreOnScreen(*this);
  FIdleTimer.start();
  host.RunModal(*this);
  FIdleTimer.stop();
  FForm.FormClose();
  if (FForm.ModalResult() == TModalResult::mrNone)
    FForm.SetModalResult(TModalResult::mrCancel);
  return FForm.ModalResult();
}

void TWizardView::ShowForm() {
  const QString caption = ToQString(FForm.Caption);
  if (windowTitle() != caption)
    setWindowTitle(caption);
  for (const TControlBinding& binding : FBindings)
    ShowState(binding);
  ShowPage();
  FocusRequested();
}

// A new page gets the focus on Next (or Finish), else on its first control.
void TWizardView::ShowPage() {
  const int page = static_cast<int>(FForm.ActivePage());
  if (page == FShownPage)
    return;
  FShownPage = page;
  FPages->setCurrentIndex(page);
  for (const char* name : {"actNext", "actFinish"}) {
    QWidget* button = Widget(name);
    if (button != nullptr && button->isEnabled()) {
      button->setFocus();
      return;
    }
  }
  for (QWidget* child : FPages->currentWidget()->findChildren<QWidget*>()) {
    if (AcceptsFocus(*child)) {
      child->setFocus();
      return;
    }
  }
}

// The model names the control to focus after a failed validation.
void TWizardView::FocusRequested() {
  if (FForm.ActiveControl.empty())
    return;
  if (QWidget* widget = Widget(FForm.ActiveControl))
    widget->setFocus();
  FForm.ActiveControl.clear();
}

QWidget* TWizardView::Widget(const std::string& name) const {
  for (const TControlBinding& binding : FBindings) {
    if (binding.Name == name)
      return binding.Widget;
  }
  return nullptr;
}

void TWizardView::Connect(const TControlBinding& binding) {
  switch (binding.Kind) {
    case TControlKind::Check:
      ConnectCheck(binding);
      break;
    case TControlKind::Edit: {
      auto* state = static_cast<TEditState*>(binding.State);
      connect(static_cast<QLineEdit*>(binding.Widget), &QLineEdit::textEdited, this,
              [this, state](const QString& text) {
                Forward([this, state, &text] { FForm.EditText(*state, FromQString(text)); });
              });
      break;
    }
    case TControlKind::Combo:
      ConnectCombo(binding);
      break;
    case TControlKind::CheckList:
      ConnectCheckList(binding);
      break;
    case TControlKind::Button:
      ConnectButton(binding);
      break;
    case TControlKind::Label:
    case TControlKind::Text:
      break;
  }
}

// Radios check through the model, which keeps each group exclusive; so the
// widgets are not exclusive themselves.
void TWizardView::ConnectCheck(const TControlBinding& binding) {
  auto* state = static_cast<TCheckState*>(binding.State);
  auto* button = static_cast<QAbstractButton*>(binding.Widget);
  button->setAutoExclusive(false);
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  connect(button, &QAbstractButton::clicked, this, [this, state, radio](bool checked) {
    Forward([this, state, radio, checked] {
      if (radio)
        FForm.CheckRadio(*state);
      else
        FForm.SetChecked(*state, checked);
    });
  });
}

void TWizardView::ConnectCombo(const TControlBinding& binding) {
  auto* state = static_cast<TComboState*>(binding.State);
  auto* combo = static_cast<QComboBox*>(binding.Widget);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, state](const QString& text) {
    Forward([this, state, &text] { FForm.EditText(*state, FromQString(text)); });
  });
  connect(combo, &QComboBox::activated, this, [this, state](int index) {
    Forward([this, state, index] { FForm.PickHistory(*state, index); });
  });
}

void TWizardView::ConnectCheckList(const TControlBinding& binding) {
  auto* list = static_cast<QListWidget*>(binding.Widget);
  connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
    const int row = list->row(item);
    const bool checked = item->checkState() == Qt::Checked;
    Forward([this, row, checked] { FForm.SetModuleChecked(row, checked); });
  });
}

void TWizardView::ConnectButton(const TControlBinding& binding) {
  if (const TWizardButtonAction action = WizardButtonAction(binding.Name)) {
    connect(static_cast<QAbstractButton*>(binding.Widget), &QAbstractButton::clicked, this,
            [this, action] { Forward([this, action] { action(FForm); }); });
  }
}

// Runs a user action on the model, shows the model's state and closes the
// dialog when the model has a result. An exception must not cross Qt's event
// loop: the host reports it.
void TWizardView::Forward(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    if (FHost != nullptr)
      FHost->HandleException(error);
  }
  ShowForm();
  CloseWithResult();
}

void TWizardView::CloseWithResult() {
  switch (FForm.ModalResult()) {
    case TModalResult::mrOk:
      QDialog::accept();
      break;
    case TModalResult::mrNone:
      break;
    default:
      QDialog::reject();
      break;
  }
}

void TWizardView::reject() {
  Forward([this] { FForm.btCancelClick(); });
}

// The place on screen is the model's to remember.
void TWizardView::done(int result) {
  FIdleTimer.stop();
  FForm.Left = x();
  FForm.Top = y();
  QDialog::done(result);
}

}  // namespace migwizard
