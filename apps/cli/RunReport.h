// The JSON report of a replace run (--report): the options, every file with
// its outcome, the objects converted (with what became of each property)
// and not converted, the units added to uses clauses, and the follow-ups,
// each change with the rule behind it.
// Its schema is docs/report.schema.json, described in docs/report.md.
#pragma once

#include <string>

#include "ReportSpool.h"
#include "RunRecorder.h"
#include "report/RunOutcome.h"

namespace migwizard::cli {

// Before the run touches anything: a new file can be made beside the report
// and an existing report is a regular file that may be replaced; otherwise
// says why on standard error and returns false.
bool CheckReportPath(const std::string& path);

// Writes the report whole or not at all: into a new file beside it, as it
// is serialised, then renamed over it. The objects converted and the units
// added come from `parts`, filled as the run went (its result does not hold
// them). Throws EInOutError naming the file and the reason.
void WriteRunReport(const std::string& path, const TReportedRun& run, const TRunRecorder& recorder,
                    const TReportSpool& parts, const TRunOutcome& outcome);

}  // namespace migwizard::cli
