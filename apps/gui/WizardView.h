// TWizardView: the Qt view of the migration wizard's dialog model
// (TWizardForm). A fixed dialog, 468 by 324, centred on the screen: the
// product picture at the left, the seven pages without tabs beside it, and
// "< Bac&k", "&Next >" (the default button), "Finis&h" and "C&ancel" below. Every control of the
// model has a widget under the control's name, showing its state.
//
// The view holds no rule of its own. What the user does goes to the model
// (Next, a radio, typing, a unit's check, a Browse button); then the view
// shows the model's state again: the page, the caption, every control's
// caption, enabling, check and text, and the focus the model asks for. The
// model's enabling rules are re-evaluated as well whenever the dialog is idle.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <vector>

#include "ControlBinding.h"
#include "wizard/WizardForm.h"

class QBoxLayout;
class QStackedWidget;

namespace migwizard {

class IDialogHost;

class TWizardView : public QDialog {
 public:
  // How often the enabling rules are re-evaluated while the dialog is idle.
  static constexpr int IdleInterval = 200;

  TWizardView(TWizardForm& form, QWidget* parent);
  ~TWizardView() override;

  // Shows the dialog modally through `host`: the model's FormShow first, its
  // FormClose last. How the dialog closed (Cancel unless the model said).
  TModalResult Execute(IDialogHost& host);

  TWizardForm& Form() const { return FForm; }
  const std::vector<TControlBinding>& Bindings() const { return FBindings; }
  // Shows the model's whole state.
  void ShowForm();

 protected:
  // Escape and the close box are the Cancel button.
  void reject() override;
  void done(int result) override;

 private:
  // Building (WizardPages.cpp).
  void BuildDialog();
  QWidget* BuildPage(TWizardPage page);
  void BuildWelcomePage(QBoxLayout& layout);
  void BuildRestorePage(QBoxLayout& layout);
  void BuildDestinationPage(QBoxLayout& layout);
  void BuildUnitsPage(QBoxLayout& layout);
  void BuildFolderPage(QBoxLayout& layout);
  void BuildOptionsPage(QBoxLayout& layout);
  void BuildFinalPage(QBoxLayout& layout);
  QLayout* BuildButtons();
  // Makes the widget of the model's control `name` (null when the model has
  // no such control) and binds it.
  template <class TWidget>
  TWidget* Make(const char* name, TControlKind kind);
  QWidget* Title(const char* name);
  QWidget* Note(const char* name);
  QWidget* Row(std::initializer_list<QWidget*> widgets);

  // Forwarding (WizardView.cpp).
  void Connect(const TControlBinding& binding);
  void ConnectCheck(const TControlBinding& binding);
  void ConnectCombo(const TControlBinding& binding);
  void ConnectCheckList(const TControlBinding& binding);
  void ConnectButton(const TControlBinding& binding);
  void Forward(const std::function<void()>& action);
  void CloseWithResult();
  void ShowPage();
  void FocusRequested();
  QWidget* Widget(const std::string& name) const;

  TWizardForm& FForm;
  IDialogHost* FHost = nullptr;
  QStackedWidget* FPages = nullptr;
  std::vector<TControlBinding> FBindings;
  QTimer FIdleTimer;
  int FShownPage = -1;
};

}  // namespace migwizard
