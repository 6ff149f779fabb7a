// Ctrl+C (SIGINT) and SIGTERM end a replace run between files: the handler
// notes the signal, and the run's observer reads it.
#include <atomic>
#include <csignal>

#include "Platform.h"

namespace migwizard::cli {

namespace {

std::atomic<int> CaughtSignal{0};

extern "C" void NoteStopSignal(int signal) {
  CaughtSignal.store(signal);
}

}  // namespace

void CatchStopSignals() {
  std::signal(SIGINT, NoteStopSignal);
  std::signal(SIGTERM, NoteStopSignal);
}

int StopSignal() {
  return CaughtSignal.load();
}

void SignalForTest(const char* /*stage*/) {}

}  // namespace migwizard::cli
