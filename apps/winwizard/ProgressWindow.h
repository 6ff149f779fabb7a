// TProgressWindow: the progress dialog of long work. The work runs on a
// thread of its own from the moment the dialog shows; the dialog keeps
// painting, shows the work's phase, a bar and the item at hand, and closes
// once the work has ended. Cancel (or Escape) asks the work to stop while
// its phase may still be cancelled; the work decides when it stops.
//
// A program that takes pictures of the dialog (the screenshot tour) sets an
// item hook, called on the work's thread as an item starts: it may hold the
// work there while the dialog, idle, is captured.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "WinDialog.h"
#include "ide/IdeInterfaces.h"

namespace migwizard {

class TProgressWindow : public TWinDialog, public IProgress {
 public:
  using TWork = std::function<void(IProgress& progress)>;
  using TItemHook = std::function<void(int index, int count)>;

  TProgressWindow(std::string title, TWork work);
  ~TProgressWindow() override;

  // Shows the dialog until the work has ended; the work's exception is
  // raised again here.
  void Run(HWND owner);

  // IProgress, called on the work's thread.
  void PhaseStarted(const std::string& phase, bool cancellable) override;
  void ItemStarted(int index, int count, const std::string& item) override;
  bool CancelRequested() override { return FCancelRequested; }

  // Called on the work's thread as each item starts; null for none.
  static void SetItemHook(TItemHook hook);

 protected:
  void Build() override;
  std::string Title() const override { return FTitle; }
  void Command(const TWinControl& control, int code) override;
  void Cancel() override;
  void Idle() override;
  int IdleInterval() const override { return 50; }
  void Shown() override;

 private:
  // What the work reported last, read by the dialog's thread.
  struct TReport {
    std::string Phase;
    bool Cancellable = true;
    int Index = -1;
    int Count = 0;
    std::string Item;
    bool Ended = false;
  };

  std::string FTitle;
  TWork FWork;
  std::thread FWorker;
  std::exception_ptr FFailure;
  std::atomic<bool> FCancelRequested{false};
  std::mutex FLock;
  TReport FReport;
  TControlState FPhase;
  TControlState FItem;
  TControlState FCancel;
};

}  // namespace migwizard
