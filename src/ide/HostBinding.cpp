#include "ide/HostBinding.h"

#include <utility>

#include "ide/IdeProjectSource.h"

namespace migwizard {

THostBinding::THostBinding(IIdeServices* services, TDocumentOpener opener)
    : THostBinding(services, IdeProjectSource(), std::move(opener)) {}

THostBinding::THostBinding(IIdeServices* services, TProjectSource& projectSource,
                           TDocumentOpener opener)
    : FServices(services),
      FProjectSource(&projectSource),
      FEarlierServices(IdeServices()),
      FEarlierProjectSource(ProjectSource()) {
  SetIdeServices(FServices);
  SetProjectSource(FProjectSource);
  FEarlierOpener = SetDocumentOpener(std::move(opener));
}

// A binding made later and not yet undone (a library that adopted the
// services) is left in place.
THostBinding::~THostBinding() {
  SetDocumentOpener(std::move(FEarlierOpener));
  if (ProjectSource() == FProjectSource)
    SetProjectSource(FEarlierProjectSource);
  if (IdeServices() == FServices)
    SetIdeServices(FEarlierServices);
}

}  // namespace migwizard
