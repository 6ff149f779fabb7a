#include "ObservedReplace.h"

#include "rtl/ScopeExit.h"

namespace migwizard::cli {

bool ReplaceObserved(TComponentReplacer& replacer, TProgressObserver& observer) {
  replacer.SetProgressObserver(&observer);
  TScopeExit forget([&replacer] { replacer.SetProgressObserver(nullptr); });
  return replacer.Replace();
}

}  // namespace migwizard::cli
