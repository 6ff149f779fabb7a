// SIGINT and SIGTERM end a replace run between files: the handler notes the
// signal in a lock-free atomic, and the run's observer reads it.
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "Platform.h"

namespace migwizard::cli {

namespace {

std::atomic<int> CaughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteStopSignal(int signal) {
  CaughtSignal.store(signal);
}

int SignalNamed(const std::string& name) {
  return name == "TERM" ? SIGTERM : name == "INT" ? SIGINT : 0;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
  return CaughtSignal.load();
}

void SignalForTest(const char* stage) {
  static const char* const wanted = std::getenv("MIGWIZARD_TEST_SIGNAL");
  static int calls = 0;
  if (wanted == nullptr)
    return;
  const std::string text = wanted;
  const std::string prefix = std::string(stage) + ":";
  if (!text.starts_with(prefix))
    return;
  const std::size_t colon = text.find(':', prefix.size());
  if (colon == std::string::npos || ++calls != std::atoi(text.c_str() + prefix.size()))
    return;
  if (const int signal = SignalNamed(text.substr(colon + 1)))
    raise(signal);
}

}  // namespace migwizard::cli
