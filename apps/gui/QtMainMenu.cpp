#include "QtMainMenu.h"

#include <algorithm>

#include "QtText.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

TQtMenuItem* ChildByCaption(const std::vector<TQtMenuItem*>& items, const std::string& caption) {
  for (TQtMenuItem* item : items) {
    if (RemoveAmpersands(item->Caption()) == RemoveAmpersands(caption))
      return item;
  }
  return nullptr;
}

}  // namespace

TQtMenuItem::TQtMenuItem(TQtMainMenu& menu, std::string name, const std::string& caption,
                         std::function<void()> onClick)
    : FMenu(menu),
      FName(std::move(name)),
      FCaption(caption),
      FOnClick(std::move(onClick)),
      FAction(std::make_unique<QAction>(ToQString(caption))) {
  FAction->setObjectName(ToQString(FName));
  QObject::connect(FAction.get(), &QAction::triggered, [this] { Click(); });
}

TQtMenuItem::~TQtMenuItem() = default;

void TQtMenuItem::SetCaption(const std::string& caption) {
  FCaption = caption;
  FAction->setText(ToQString(caption));
}

IMenuItem* TQtMenuItem::Item(int index) {
  return index >= 0 && index < Count() ? FItems[static_cast<std::size_t>(index)] : nullptr;
}

QMenu& TQtMenuItem::SubMenu() {
  if (!FSubMenu) {
    FSubMenu = std::make_unique<QMenu>(&FMenu.Bar());
    FSubMenu->setObjectName(ToQString(FName + "Menu"));
    FAction->setMenu(FSubMenu.get());
  }
  return *FSubMenu;
}

bool TQtMenuItem::Click() {
  if (!FAction->isEnabled() || !FOnClick)
    return false;
  // The handler may remove its own item; the copy keeps it alive meanwhile.
  const std::function<void()> handler = FOnClick;
  try {
    handler();
  } catch (const std::exception& error) {
    FMenu.ReportException(error);
  }
  return true;
}

TQtMainMenu::TQtMainMenu(QMenuBar& bar) : FBar(bar) {}

TQtMainMenu::~TQtMainMenu() = default;

IMenuItem* TQtMainMenu::TopLevelItem(int index) {
  return index >= 0 && index < TopLevelCount() ? FTopLevel[static_cast<std::size_t>(index)]
                                               : nullptr;
}

IMenuItem* TQtMainMenu::CreateMenuItem(const std::string& name, const std::string& caption,
                                       std::function<void()> onClick) {
  FOwned.push_back(std::make_unique<TQtMenuItem>(*this, name, caption, std::move(onClick)));
  return FOwned.back().get();
}

bool TQtMainMenu::InsertMenuItem(const std::string& referenceName, IMenuItem* item,
                                 bool insertAfter, bool insertAsChild) {
  TQtMenuItem* reference = FindItem(referenceName);
  TQtMenuItem* owned = Owned(item);
  if (reference == nullptr || owned == nullptr || owned->FPlaced)
    return false;
  if (insertAsChild) {
    Place(*owned, reference, reference->FItems.size(), false);
    return true;
  }
  std::vector<TQtMenuItem*>& siblings = Siblings(reference->FParent);
  const auto at = std::find(siblings.begin(), siblings.end(), reference) - siblings.begin();
  Place(*owned, reference->FParent, static_cast<std::size_t>(at) + (insertAfter ? 1 : 0),
        insertAfter);
  return true;
}

void TQtMainMenu::RemoveMenuItem(IMenuItem* item) {
  if (TQtMenuItem* owned = Owned(item))
    Destroy(*owned);
}

TQtMenuItem& TQtMainMenu::AddTopLevel(const std::string& name, const std::string& caption) {
  auto* item = static_cast<TQtMenuItem*>(CreateMenuItem(name, caption, nullptr));
  Place(*item, nullptr, FTopLevel.size(), false);
  return *item;
}

TQtMenuItem& TQtMainMenu::AddItem(TQtMenuItem& parent, const std::string& name,
                                  const std::string& caption, std::function<void()> onClick) {
  auto* item = static_cast<TQtMenuItem*>(CreateMenuItem(name, caption, std::move(onClick)));
  Place(*item, &parent, parent.FItems.size(), false);
  return *item;
}

TQtMenuItem* TQtMainMenu::FindItem(const std::string& name) const {
  if (name.empty())
    return nullptr;
  for (const auto& item : FOwned) {
    if (item->FPlaced && item->FName == name)
      return item.get();
  }
  return nullptr;
}

TQtMenuItem* TQtMainMenu::FindByCaptions(const std::vector<std::string>& captions) const {
  const std::vector<TQtMenuItem*>* level = &FTopLevel;
  TQtMenuItem* item = nullptr;
  for (const std::string& caption : captions) {
    item = ChildByCaption(*level, caption);
    if (item == nullptr)
      return nullptr;
    level = &item->FItems;
  }
  return item;
}

void TQtMainMenu::SetExceptionHandler(std::function<void(const std::exception&)> handler) {
  FExceptionHandler = std::move(handler);
}

void TQtMainMenu::ReportException(const std::exception& error) const {
  if (FExceptionHandler)
    FExceptionHandler(error);
}

TQtMenuItem* TQtMainMenu::Owned(IMenuItem* item) const {
  for (const auto& owned : FOwned) {
    if (owned.get() == item)
      return owned.get();
  }
  return nullptr;
}

std::vector<TQtMenuItem*>& TQtMainMenu::Siblings(TQtMenuItem* parent) {
  return parent != nullptr ? parent->FItems : FTopLevel;
}

QWidget& TQtMainMenu::Container(TQtMenuItem* parent) {
  if (parent == nullptr)
    return FBar;
  return parent->SubMenu();
}

// Puts the item at `index` among its siblings, and its action at the
// matching place in the widget that shows them: right after the previous
// sibling's action (`afterPrevious`) or right before the next sibling's, so
// that separators the host put in stay on the side they were.
void TQtMainMenu::Place(TQtMenuItem& item, TQtMenuItem* parent, std::size_t index,
                        bool afterPrevious) {
  std::vector<TQtMenuItem*>& siblings = Siblings(parent);
  QWidget& container = Container(parent);
  QAction* before = nullptr;
  if (afterPrevious && index > 0) {
    const QList<QAction*> actions = container.actions();
    const qsizetype previous = actions.indexOf(&siblings[index - 1]->Action());
    before = previous + 1 < actions.size() ? actions[previous + 1] : nullptr;
  } else if (index < siblings.size()) {
    before = &siblings[index]->Action();
  }
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), &item);
  item.FParent = parent;
  item.FPlaced = true;
  if (parent == nullptr)
    item.SubMenu();
  container.insertAction(before, &item.Action());
}

void TQtMainMenu::Unplace(TQtMenuItem& item) {
  if (!item.FPlaced)
    return;
  std::vector<TQtMenuItem*>& siblings = Siblings(item.FParent);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &item), siblings.end());
  Container(item.FParent).removeAction(&item.Action());
  item.FPlaced = false;
  item.FParent = nullptr;
}

// Takes the item and its children out of the menu and frees them.
void TQtMainMenu::Destroy(TQtMenuItem& item) {
  while (!item.FItems.empty())
    Destroy(*item.FItems.back());
  Unplace(item);
  FOwned.erase(std::remove_if(FOwned.begin(), FOwned.end(),
                              [&item](const auto& owned) { return owned.get() == &item; }),
               FOwned.end());
}

}  // namespace migwizard
