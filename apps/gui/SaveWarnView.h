// TSaveWarnView: the Qt view of the warn-once confirmation (TSaveWarnForm).
// A fixed dialog, 302 by 143, centred on the screen: the system's question
// icon at 30 by 30, the question, "Note:" with the note, the "don't ask"
// check box, "&Yes" (the default button) and "&No" (also Escape and the close
// box). Each widget carries the name of the model's control it shows.
#pragma once

#include <QDialog>
#include <vector>

#include "ControlBinding.h"
#include "wizard/SaveWarn.h"

namespace migwizard {

class IDialogHost;

class TSaveWarnView : public QDialog {
 public:
  static constexpr int IconSize = 30;

  TSaveWarnView(TSaveWarnForm& form, QWidget* parent);
  ~TSaveWarnView() override;

  // Shows the dialog modally through `host`; how it closed (No unless Yes).
  TModalResult Execute(IDialogHost& host);
  TSaveWarnForm& Form() const { return FForm; }
  void ShowForm();

 protected:
  void reject() override;

 private:
  template <class TWidget>
  TWidget* Make(const char* name, TControlKind kind);
  QWidget* BuildIcon();
  QLayout* BuildNote();
  QLayout* BuildButtons();

  TSaveWarnForm& FForm;
  std::vector<TControlBinding> FBindings;
};

}  // namespace migwizard
