// THostBinding: makes a host the process's host for as long as it lives: the
// IDE services that the wizard and TIDEUtils reach. When it goes, what was
// bound before is bound again, so bindings nest (a test can bind "no host"
// for a moment inside a fixture that binds one).
#pragma once

#include "ide/IdeInterfaces.h"

namespace migwizard {

class THostBinding {
 public:
  // Binds `services` (null: no host).
  explicit THostBinding(IIdeServices* services);
  ~THostBinding();
  THostBinding(const THostBinding&) = delete;
  THostBinding& operator=(const THostBinding&) = delete;

 private:
  IIdeServices* FServices;
  IIdeServices* FEarlierServices;
};

}  // namespace migwizard
