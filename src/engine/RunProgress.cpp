/*
 * Relays a run's phases and cancel requests to an optional progress observer; with a null observer
 * both calls do nothing. A requested cancel is written to the log before EReplaceCancelled is
 * thrown with the same message.
 */
#include "engine/RunProgress.h"

#include "engine/ReplaceErrors.h"

namespace migwizard {

namespace {

const char* const TextCancelled = "The run was cancelled; no original file was changed.";

}  // namespace

void ReportPhase(TProgressObserver* progress, TJobPhase phase, int total) {
  if (progress != nullptr)
    progress->PhaseStarted(phase, total);
}

void CheckCancelled(TProgressObserver* progress, TLogWriter& log) {
  if (progress == nullptr || !progress->CancelRequested())
    return;
  log.WriteLine(TextCancelled);
  throw EReplaceCancelled(TextCancelled);
}

}  // namespace migwizard
