// The replace run as one call: a request in, the run's result out. The
// replacer gives the rules, the request everything else; the run reads no
// state of the process and leaves none behind.
#pragma once

#include "engine/ComponentReplacer.h"
#include "engine/ProgressObserver.h"
#include "engine/ReplaceRequest.h"
#include "engine/RunResult.h"

namespace migwizard {

// The line a run ends its log with when every changed original was
// replaced; the front ends say it too.
inline constexpr const char* TextReplacePerformed = "Replace procedure was performed sucessfully.";

// Converts what `request` asks for with `replacer`'s rules: every file into
// a temporary folder first, then, only when every file was converted, the
// changed originals replaced with backups and an undo file (ReplaceJob.h).
// `progress` (may be null) sees the run as it goes and may cancel it. What
// stopped the run is in the result's Failure, with what it did until then.
TRunResult Replace(const TComponentReplacer& replacer, const TReplaceRequest& request,
                   TProgressObserver* progress = nullptr);

}  // namespace migwizard
