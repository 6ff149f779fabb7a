// The summary a replace run prints on standard output: files changed,
// spots to finish by hand, files skipped, left out or damaged, follow-ups,
// the undo file and the log.
#pragma once

#include "report/RunOutcome.h"

namespace migwizard::cli {

void PrintSummary(const TReportedRun& run);

}  // namespace migwizard::cli
