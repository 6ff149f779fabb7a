// The product's top-level menu in the host's main menu: the component name
// that identifies it, its caption, and the caption used instead when another
// top-level item already shows that caption. Every ZYNTRA wizard places its
// items below this one menu.
#pragma once

#include <string>

namespace migwizard {

struct TProductMenu {
  // Component name of the product's top-level item (compared exactly).
  std::string MenuItemName;
  std::string MenuCaption;
  // Used when another top-level item already shows MenuCaption; may be empty,
  // in which case the product item keeps MenuCaption anyway.
  std::string MenuAltCaption;
};

// The product's menu descriptor.
const TProductMenu& Menu();

}  // namespace migwizard
