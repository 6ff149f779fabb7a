// The summary a replace run prints on standard output: files changed,
// spots to finish by hand, files skipped, left out or damaged, follow-ups,
// the undo file and the log.
#pragma once

#include "engine/ComponentReplacer.h"

namespace migwizard::cli {

void PrintSummary(const TComponentReplacer& replacer);

}  // namespace migwizard::cli
