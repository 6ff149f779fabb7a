#include "engine/ObservedReplace.h"

#include "rtl/ScopeExit.h"

namespace migwizard {

bool ReplaceObserved(TComponentReplacer& replacer, TProgressObserver& observer) {
  replacer.SetProgressObserver(&observer);
  TScopeExit forget([&replacer] { replacer.SetProgressObserver(nullptr); });
  return replacer.Replace();
}

}  // namespace migwizard
