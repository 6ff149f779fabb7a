// The expert's place in the host's main menu: the product's top-level item
// (found by its component name, or created just before the host's last
// top-level item) with the wizard's item below it.
//
// The installed items belong to the host's menu. TInstalledMenuItem takes
// them out again when it goes, so that a click can never reach an expert
// that no longer exists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ide/IDEUtils.h"
#include "ide/IdeInterfaces.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include "wizard/ProductMenu.h"

namespace migwizard {

// The host offers no main menu, or refused to place an item in it.
class EMenuError : public Exception {
 public:
  using Exception::Exception;
};

// Creates an item in `menu` and places it: as the last child of `parent`
// when one is given (`index` is then not consulted), otherwise before the
// top-level item at `index`. Throws EMenuError when it cannot be placed.
IMenuItem* CreateMenuItem(IMainMenu& menu, const std::string& caption, const std::string& name,
                          int index, std::function<void()> onClick, IMenuItem* parent);

// The wizard's item as installed, and the product item when the
// installation created it.
class TInstalledMenuItem {
 public:
  TInstalledMenuItem(IMainMenu& menu, IMenuItem& item, IMenuItem* createdProductItem);
  // Removes the items; the menu's host outlives the expert (WizardEntry.h).
  ~TInstalledMenuItem();
  TInstalledMenuItem(const TInstalledMenuItem&) = delete;
  TInstalledMenuItem& operator=(const TInstalledMenuItem&) = delete;

  IMenuItem& Item() const { return FItem; }

 private:
  IMainMenu& FMenu;
  IMenuItem& FItem;
  IMenuItem* FCreatedProductItem;
};

// Installs the item `caption`/`itemName` with `onClick` below the product's
// top-level item in the main menu of `host`. Throws EMenuError when the host
// offers no main menu.
std::unique_ptr<TInstalledMenuItem> InstallMenuItem(const TIDEUtils& host,
                                                    const TProductMenu& menuDescriptor,
                                                    const std::string& caption,
                                                    const std::string& itemName,
                                                    std::function<void()> onClick);

}  // namespace migwizard
