// TPreviewView: the Qt view of the preview window (TPreviewForm): the count
// of the files a replace would change above them, the files in a list at the
// left, the chosen file's unified diff at the right in a fixed-width font
// with removed lines red and added lines green, and "&Close" (the default
// button, also Escape and the close box). Each widget carries the name of
// the model's control it shows.
#pragma once

#include <QDialog>

#include "wizard/PreviewForm.h"

class QPlainTextEdit;

namespace migwizard {

class IDialogHost;

class TPreviewView : public QDialog {
 public:
  TPreviewView(TPreviewForm& form, QWidget* parent);
  ~TPreviewView() override;

  // Shows the window modally through `host`; it always closes with OK.
  TModalResult Execute(IDialogHost& host);
  TPreviewForm& Form() const { return FForm; }

 protected:
  void reject() override;

 private:
  QWidget* BuildBody();
  QLayout* BuildButtons();
  // Shows the diff of the model's chosen file.
  void ShowDiff();

  TPreviewForm& FForm;
  QPlainTextEdit* FDiff = nullptr;
};

}  // namespace migwizard
