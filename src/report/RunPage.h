// The run report as one self-contained HTML page (--report FILE.html, the
// wizard's "Save Report..."): the run's figures, a bar chart of the objects
// converted per class, the objects left to finish by hand, the follow-up
// list grouped by category with the rule behind each item, and the diff of
// every changed file. Style is inline and there is no script, so the page
// reads offline; everything taken from files is escaped (HtmlText.h).
// The page reads what the JSON report reads (the run's lists and the
// run's outcome); the diffs come from a TDiffSpool filled during the run,
// and the objects converted per class from the run's list or from a
// TConvertedTally counted during the run.
#pragma once

#include <string>

#include "report/ConvertedTally.h"
#include "report/DiffSpool.h"
#include "report/RunOutcome.h"

namespace migwizard {

// True when `path` names an HTML page (.html or .htm, any letter case).
bool IsHtmlReportPath(const std::string& path);

// Writes the page to `path` whole or not at all: into a new file beside it,
// written piece by piece, then renamed over it. Paths are shown relative to
// `baseFolder` (the project's or the converted folder) when they lie below
// it. Anything but a regular file at `path` is refused; throws EInOutError
// naming the file and the reason.
void WriteRunPage(const std::string& path, const TReportedRun& run, const TRunOutcome& outcome,
                  const std::string& baseFolder, const TDiffSpool& diffs);

// What the page takes from the run as it went (both borrowed): the diffs,
// and the objects converted, for a run whose result does not hold them.
struct TPageParts {
  const TDiffSpool& Diffs;
  const TConvertedTally& Converted;
};

void WriteRunPage(const std::string& path, const TReportedRun& run, const TRunOutcome& outcome,
                  const std::string& baseFolder, const TPageParts& parts);

}  // namespace migwizard
