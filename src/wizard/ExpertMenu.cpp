#include "wizard/ExpertMenu.h"

#include <utility>

#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

IMainMenu& HostMainMenu(const TIDEUtils& host) {
  IMainMenu* menu = host.GetMainMenu();
  if (menu == nullptr)
    throw EMenuError("The host offers no main menu.");
  return *menu;
}

bool SameCaption(std::string_view a, std::string_view b) {
  return UpperCase(RemoveAmpersands(a)) == UpperCase(RemoveAmpersands(b));
}

// What a scan of the top-level items found: the product's own item, or the
// last item under another name that shows the product's caption.
struct TTopLevelScan {
  IMenuItem* ProductItem = nullptr;
  IMenuItem* Clash = nullptr;
};

TTopLevelScan ScanTopLevel(IMainMenu& menu, const TProductMenu& descriptor) {
  TTopLevelScan scan;
  for (int i = 0; i < menu.TopLevelCount(); ++i) {
    IMenuItem* item = menu.TopLevelItem(i);
    if (item->Name() == descriptor.MenuItemName) {
      scan.ProductItem = item;
      break;
    }
    if (!descriptor.MenuAltCaption.empty() && SameCaption(item->Caption(), descriptor.MenuCaption))
      scan.Clash = item;
  }
  return scan;
}

}  // namespace

IMenuItem* CreateMenuItem(IMainMenu& menu, const std::string& caption, const std::string& name,
                          int index, std::function<void()> onClick, IMenuItem* parent) {
  IMenuItem* item = menu.CreateMenuItem(name, caption, std::move(onClick));
  bool placed = false;
  if (parent != nullptr) {
    placed = menu.InsertMenuItem(parent->Name(), item, true, true);
  } else if (index >= 0 && index < menu.TopLevelCount()) {
    placed = menu.InsertMenuItem(menu.TopLevelItem(index)->Name(), item, false, false);
  }
  if (!placed) {
    menu.RemoveMenuItem(item);
    throw EMenuError("Cannot place the menu item \"" + name + "\".");
  }
  return item;
}

TInstalledMenuItem::TInstalledMenuItem(IMainMenu& menu, IMenuItem& item,
                                       IMenuItem* createdProductItem)
    : FMenu(menu), FItem(item), FCreatedProductItem(createdProductItem) {}

TInstalledMenuItem::~TInstalledMenuItem() {
  FMenu.RemoveMenuItem(&FItem);
  if (FCreatedProductItem != nullptr && FCreatedProductItem->Count() == 0)
    FMenu.RemoveMenuItem(FCreatedProductItem);
}

std::unique_ptr<TInstalledMenuItem> InstallMenuItem(const TIDEUtils& host,
                                                    const TProductMenu& menuDescriptor,
                                                    const std::string& caption,
                                                    const std::string& itemName,
                                                    std::function<void()> onClick) {
  IMainMenu& menu = HostMainMenu(host);
  const TTopLevelScan scan = ScanTopLevel(menu, menuDescriptor);
  const std::string& topCaption =
      scan.Clash ? menuDescriptor.MenuAltCaption : menuDescriptor.MenuCaption;
  IMenuItem* productItem = scan.ProductItem;
  IMenuItem* created = nullptr;
  if (productItem != nullptr) {
    productItem->SetCaption(topCaption);
  } else {
    created = CreateMenuItem(menu, topCaption, menuDescriptor.MenuItemName,
                             menu.TopLevelCount() - 1, nullptr, nullptr);
    productItem = created;
  }
  TScopeExit removeCreated([&] {
    if (created != nullptr)
      menu.RemoveMenuItem(created);
  });
  IMenuItem* item = CreateMenuItem(menu, caption, itemName, 0, std::move(onClick), productItem);
  auto installed = std::make_unique<TInstalledMenuItem>(menu, *item, created);
  removeCreated.Release();
  return installed;
}

}  // namespace migwizard
