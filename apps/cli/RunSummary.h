// The summary a replace run prints on standard output: files changed,
// spots to finish by hand, files skipped, left out or damaged, follow-ups,
// the undo file and the log.
#pragma once

#include <string>

#include "report/RunOutcome.h"

namespace migwizard::cli {

// The follow-ups are grouped (FollowUpGroups.h), their files shown relative
// to `baseFolder` (the project's or the converted folder) when below it.
void PrintSummary(const TReportedRun& run, const std::string& baseFolder);

}  // namespace migwizard::cli
