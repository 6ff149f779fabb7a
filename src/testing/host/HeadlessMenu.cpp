#include "testing/host/HeadlessMenu.h"

#include <utility>

#include "rtl/StrUtils.h"

namespace migwizard::testkit {

namespace {

THeadlessMenuItem* FindIn(IMenuItem& parent, const std::string& name) {
  for (int i = 0; i < parent.Count(); ++i) {
    auto* item = static_cast<THeadlessMenuItem*>(parent.Item(i));
    if (item->Name() == name)
      return item;
    if (THeadlessMenuItem* found = FindIn(*item, name))
      return found;
  }
  return nullptr;
}

THeadlessMenuItem* ChildByCaption(IMenuItem& parent, const std::string& caption) {
  for (int i = 0; i < parent.Count(); ++i) {
    IMenuItem* item = parent.Item(i);
    if (SameText(RemoveAmpersands(item->Caption()), RemoveAmpersands(caption)))
      return static_cast<THeadlessMenuItem*>(item);
  }
  return nullptr;
}

}  // namespace

IMenuItem* THeadlessMenuItem::Item(int index) {
  return index >= 0 && index < Count() ? FItems[index].get() : nullptr;
}

bool THeadlessMenuItem::Click() {
  if (!FEnabled || !FOnClick)
    return false;
  // A handler may remove its own item; the copy keeps it alive while it runs.
  const std::function<void()> handler = FOnClick;
  handler();
  return true;
}

THeadlessMenu::THeadlessMenu(const std::vector<std::string>& captions) : FRoot("", "", nullptr) {
  for (const std::string& caption : captions)
    AddTopLevel(RemoveAmpersands(caption), caption);
}

THeadlessMenu::~THeadlessMenu() = default;

IMenuItem* THeadlessMenu::CreateMenuItem(const std::string& name, const std::string& caption,
                                         std::function<void()> onClick) {
  FUnplaced.push_back(std::make_unique<THeadlessMenuItem>(name, caption, std::move(onClick)));
  return FUnplaced.back().get();
}

bool THeadlessMenu::InsertMenuItem(const std::string& referenceName, IMenuItem* item,
                                   bool insertAfter, bool insertAsChild) {
  THeadlessMenuItem* reference = FindItem(referenceName);
  if (reference == nullptr)
    return false;
  std::unique_ptr<THeadlessMenuItem> owned = TakeUnplaced(item);
  if (!owned)
    return false;
  if (insertAsChild) {
    reference->FItems.push_back(std::move(owned));
    return true;
  }
  const TLocation at = Locate(reference);
  const std::size_t index = at.Index + (insertAfter ? 1 : 0);
  at.List->insert(at.List->begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  return true;
}

void THeadlessMenu::RemoveMenuItem(IMenuItem* item) {
  for (auto it = FUnplaced.begin(); it != FUnplaced.end(); ++it) {
    if (it->get() == item) {
      FUnplaced.erase(it);
      return;
    }
  }
  const TLocation at = Locate(item);
  if (at.List != nullptr)
    at.List->erase(at.List->begin() + static_cast<std::ptrdiff_t>(at.Index));
}

THeadlessMenuItem& THeadlessMenu::AddTopLevel(const std::string& name, const std::string& caption) {
  FRoot.FItems.push_back(std::make_unique<THeadlessMenuItem>(name, caption, nullptr));
  return *FRoot.FItems.back();
}

THeadlessMenuItem* THeadlessMenu::FindItem(const std::string& name) {
  return name.empty() ? nullptr : FindIn(FRoot, name);
}

THeadlessMenuItem* THeadlessMenu::FindByCaptions(const std::vector<std::string>& captions) {
  THeadlessMenuItem* item = &FRoot;
  for (const std::string& caption : captions) {
    item = ChildByCaption(*item, caption);
    if (item == nullptr)
      return nullptr;
  }
  return item == &FRoot ? nullptr : item;
}

// Depth-first search of the placed items for `item`.
THeadlessMenu::TLocation THeadlessMenu::Locate(const IMenuItem* item) {
  std::vector<THeadlessMenuItem*> pending{&FRoot};
  while (!pending.empty()) {
    THeadlessMenuItem* parent = pending.back();
    pending.pop_back();
    for (std::size_t i = 0; i < parent->FItems.size(); ++i) {
      if (parent->FItems[i].get() == item)
        return {&parent->FItems, i};
      pending.push_back(parent->FItems[i].get());
    }
  }
  return {};
}

std::unique_ptr<THeadlessMenuItem> THeadlessMenu::TakeUnplaced(IMenuItem* item) {
  for (auto it = FUnplaced.begin(); it != FUnplaced.end(); ++it) {
    if (it->get() == item) {
      std::unique_ptr<THeadlessMenuItem> owned = std::move(*it);
      FUnplaced.erase(it);
      return owned;
    }
  }
  return nullptr;
}

}  // namespace migwizard::testkit
