// The menu the wizard's items go below, as the wizard needs it described: the
// product's top-level item in the host's main menu, found by its component
// name, with its caption and the caption used instead when another top-level
// item already shows that one. The product supplies its own (VRXMenu.h).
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

}  // namespace migwizard
