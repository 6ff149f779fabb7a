// What the parts of a replace run tell the progress observer and ask it;
// the observer may be null (nobody watches).
#pragma once

#include "engine/LogWriter.h"
#include "engine/ProgressObserver.h"

namespace migwizard {

void ReportPhase(TProgressObserver* progress, TJobPhase phase, int total);

// A cancel the observer asked for ends the run here, before any original is
// touched: the log says so and EReplaceCancelled is thrown.
void CheckCancelled(TProgressObserver* progress, TLogWriter& log);

}  // namespace migwizard
