#include "ide/HostBinding.h"

#include "ide/IDEUtils.h"

namespace migwizard {

THostBinding::THostBinding(IIdeServices* services)
    : FServices(services), FEarlierServices(IdeServices()) {
  SetIdeServices(FServices);
}

// A binding made later and not yet undone (a library that adopted the
// services) is left in place.
THostBinding::~THostBinding() {
  if (IdeServices() == FServices)
    SetIdeServices(FEarlierServices);
}

}  // namespace migwizard
