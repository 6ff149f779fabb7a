#include "ProgressWindow.h"

#include <commctrl.h>

#include <utility>

namespace migwizard {

namespace {

TProgressWindow::TItemHook& ItemHook() {
  static TProgressWindow::TItemHook hook;
  return hook;
}

}  // namespace

void TProgressWindow::SetItemHook(TItemHook hook) {
  ItemHook() = std::move(hook);
}

TProgressWindow::TProgressWindow(std::string title, TWork work)
    : TWinDialog(380, 130), FTitle(std::move(title)), FWork(std::move(work)) {
  FCancel.Caption = "Cancel";
}

TProgressWindow::~TProgressWindow() {
  if (FWorker.joinable())
    FWorker.join();
}

void TProgressWindow::Run(HWND owner) {
  Execute(owner);
  if (FWorker.joinable())
    FWorker.join();
  if (FFailure)
    std::rethrow_exception(FFailure);
}

void TProgressWindow::Build() {
  using K = TWinControlKind;
  Add("lblPhase", K::Title, &FPhase, {12, 12, 368, 30});
  Add("pbProgress", K::Progress, nullptr, {12, 36, 368, 54});
  Add("lblItem", K::Label, &FItem, {12, 60, 368, 78});
  Add("btCancel", K::Button, &FCancel, {293, 95, 368, 120});
  SetWindowLongPtrW(
      Window("lblItem"), GWL_STYLE,
      GetWindowLongPtrW(Window("lblItem"), GWL_STYLE) | SS_PATHELLIPSIS | SS_NOPREFIX);
  ShowStates();
  SetDefault("btCancel");
}

// The work starts once the dialog's loop runs, and tells the dialog that it
// has ended before its thread does.
void TProgressWindow::Shown() {
  FWorker = std::thread([this] {
    try {
      FWork(*this);
    } catch (...) {
      FFailure = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(FLock);
    FReport.Ended = true;
  });
}

void TProgressWindow::PhaseStarted(const std::string& phase, bool cancellable) {
  const std::lock_guard<std::mutex> lock(FLock);
  FReport.Phase = phase;
  FReport.Cancellable = cancellable;
  FReport.Index = -1;
  FReport.Item.clear();
}

void TProgressWindow::ItemStarted(int index, int count, const std::string& item) {
  {
    const std::lock_guard<std::mutex> lock(FLock);
    FReport.Index = index;
    FReport.Count = count;
    FReport.Item = item;
  }
  if (ItemHook())
    ItemHook()(index, count);
}

void TProgressWindow::Idle() {
  TReport report;
  {
    const std::lock_guard<std::mutex> lock(FLock);
    report = FReport;
  }
  if (report.Ended) {
    Close(IDOK);
    return;
  }
  FPhase.Caption = report.Phase;
  FItem.Caption = report.Item;
  FCancel.Enabled = report.Cancellable && !FCancelRequested;
  ShowStates();
  HWND bar = Window("pbProgress");
  SendMessageW(bar, PBM_SETRANGE32, 0, report.Count > 0 ? report.Count : 1);
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(report.Index + 1), 0);
}

void TProgressWindow::Command(const TWinControl& control, int code) {
  if (control.Name == "btCancel" && code == BN_CLICKED)
    Cancel();
}

// The dialog stays until the work has ended.
void TProgressWindow::Cancel() {
  if (FCancel.Enabled)
    FCancelRequested = true;
}

}  // namespace migwizard
