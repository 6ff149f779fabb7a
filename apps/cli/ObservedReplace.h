// A replace run watched by an observer that lives only as long as the
// command, on a replacer that lives as long as the process.
#pragma once

#include "engine/ComponentReplacer.h"

namespace migwizard::cli {

// Runs `replacer` with `observer` watching; the replacer forgets the observer
// however the run ends, so that no later run reaches an observer that is gone.
bool ReplaceObserved(TComponentReplacer& replacer, TProgressObserver& observer);

}  // namespace migwizard::cli
