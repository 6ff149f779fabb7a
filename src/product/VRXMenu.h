// The product's top-level menu in the host's main menu: every ZYNTRA wizard
// places its items below this one menu. The plug-in's entry point hands it to
// the wizard in the form the wizard asks for (wizard/ProductMenu.h).
#pragma once

namespace migwizard {

// Component name of the product's top-level item.
inline constexpr const char* ProductMenuItemName = "VRXProductMenu";
inline constexpr const char* ProductMenuCaption = "&ZYNTRA";
// Used when another top-level item already shows ProductMenuCaption.
inline constexpr const char* ProductMenuAltCaption = "ZYNTRA &Wizards";

}  // namespace migwizard
