// The product's top-level menu in the host's main menu, as the wizard asks
// for it (wizard/ProductMenu.h). Every ZYNTRA wizard places its items below
// this one menu.
#pragma once

#include "wizard/ProductMenu.h"

namespace migwizard {

// The product's menu descriptor.
const TProductMenu& Menu();

}  // namespace migwizard
