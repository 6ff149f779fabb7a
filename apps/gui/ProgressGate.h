// TProgressGate: holds long work running under the progress dialog at one
// point of its progress until the interface thread lets it go, so that the
// tests and the screenshot tour see the dialog at a known point. The work
// waits a minute at most, so a failed check can never leave it waiting.
// Header-only, for the tests and the tour.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <utility>

#include "QtUserInterface.h"

namespace migwizard {

class TProgressGate {
 public:
  // Holds at the phase named `phase`, or at item `index` when `phase` is empty.
  TProgressGate(std::string phase, int index) : FPhase(std::move(phase)), FIndex(index) {}
  // The hook to install with TQtUserInterface::SetProgressHook.
  TQtUserInterface::TProgressHook Hook() {
    return [this](const std::string& phase, int index) {
      if (phase != FPhase || (FPhase.empty() && index != FIndex) || FReached.exchange(true))
        return;
      FRelease.get_future().wait_for(std::chrono::minutes(1));
    };
  }
  bool Reached() const { return FReached.load(); }
  void Release() { FRelease.set_value(); }

 private:
  std::string FPhase;
  int FIndex;
  std::atomic<bool> FReached{false};
  std::promise<void> FRelease;
};

}  // namespace migwizard
