// TResultsView: the Qt view of the window that ends a replace run
// (TResultsForm): the outcome with its icon, the counts, the objects left to
// finish by hand, the follow-up list (activating an item opens its unit at
// its line in the host's source view), "&Open Log", "Save &Report..." and "&Close" (the
// default button, also Escape and the close box). Each widget carries the
// name of the model's control it shows.
#pragma once

#include <QDialog>

#include "wizard/ResultsForm.h"

namespace migwizard {

class IDialogHost;

class TResultsView : public QDialog {
 public:
  static constexpr int IconSize = 32;

  TResultsView(TResultsForm& form, QWidget* parent);
  ~TResultsView() override;

  // Shows the window modally through `host`; it always closes with OK.
  TModalResult Execute(IDialogHost& host);
  TResultsForm& Form() const { return FForm; }

 protected:
  void reject() override;

 private:
  QWidget* BuildIcon();
  QWidget* Label(const char* name, const TControlState& state);
  QWidget* List(const char* name, const TListState& state);
  QLayout* BuildButtons();

  TResultsForm& FForm;
};

}  // namespace migwizard
