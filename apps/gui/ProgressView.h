// TProgressView: the dialog that watches long work running on another
// thread: the phase, the file being worked on, the count against the total
// with a bar, and Cancel. The interface thread keeps running its event loop
// behind it, so every window keeps painting.
//
// Cancel (also Escape and the close box) only asks the work to stop; the
// work decides when, and the dialog closes when the work has ended, never
// before. A phase that can no longer be cancelled disables the button.
#pragma once

#include <QDialog>
#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;

namespace migwizard {

// The button's tooltips while the work can be stopped, and after.
inline constexpr const char* CancelTip =
    "Stops the run before any original file is replaced: every original stays as it was.";
inline constexpr const char* NoCancelTip =
    "The original files are being replaced: the run can no longer be cancelled.";

class TProgressView : public QDialog {
 public:
  TProgressView(const QString& title, QWidget* parent);
  ~TProgressView() override;

  // What the work reports, shown on the interface thread.
  void ShowPhase(const QString& phase, bool cancellable);
  void ShowItem(int index, int count, const QString& item);
  // The work has ended: the dialog closes.
  void Finish();

  // Read from the work's thread.
  bool CancelRequested() const { return FCancelRequested.load(); }

 protected:
  void reject() override;
  void done(int result) override;

 private:
  void RequestCancel();

  QLabel* FPhase = nullptr;
  QLabel* FItem = nullptr;
  QLabel* FCount = nullptr;
  QProgressBar* FBar = nullptr;
  QPushButton* FCancel = nullptr;
  std::atomic<bool> FCancelRequested{false};
  bool FFinished = false;
};

}  // namespace migwizard
