// TPreviewWindow: the Win32 view of the preview window (TPreviewForm), 860 by
// 520 at 96 DPI: the files the run would change at the left, the diff of the
// chosen one at the right in a fixed-pitch font, and "&Close" (the default
// button, also Escape).
#pragma once

#include "WinDialog.h"
#include "wizard/PreviewForm.h"

namespace migwizard {

class TPreviewWindow : public TWinDialog {
 public:
  explicit TPreviewWindow(TPreviewForm& form);

  TModalResult Run(HWND owner);

 protected:
  void Build() override;
  std::string Title() const override { return FForm.Caption; }
  void Command(const TWinControl& control, int code) override;
  void Cancel() override;

 private:
  void ShowForm();

  TPreviewForm& FForm;
};

}  // namespace migwizard
