// THeadlessMenu: a main menu without a window, for tests and hosts that
// drive the plug-in headless. Items have names, captions, children, an
// enabled flag and a click handler; created items stay owned by the menu,
// placed or not, until they are removed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ide/IdeInterfaces.h"

namespace migwizard::testkit {

class THeadlessMenuItem : public IMenuItem {
 public:
  THeadlessMenuItem(std::string name, std::string caption, std::function<void()> onClick)
      : FName(std::move(name)), FCaption(std::move(caption)), FOnClick(std::move(onClick)) {}

  std::string Name() const override { return FName; }
  std::string Caption() const override { return FCaption; }
  void SetCaption(const std::string& caption) override { FCaption = caption; }
  void SetOnClick(std::function<void()> handler) override { FOnClick = std::move(handler); }
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool enabled) override { FEnabled = enabled; }
  int Count() const override { return static_cast<int>(FItems.size()); }
  IMenuItem* Item(int index) override;

  // Runs the click handler when the item is enabled and has one; exceptions
  // go to the caller. False when nothing ran.
  bool Click();

 private:
  friend class THeadlessMenu;
  using TItems = std::vector<std::unique_ptr<THeadlessMenuItem>>;

  std::string FName;
  std::string FCaption;
  std::function<void()> FOnClick;
  bool FEnabled = true;
  TItems FItems;
};

class THeadlessMenu : public IMainMenu {
 public:
  // A menu with the top-level items `captions`, named after their captions
  // without "&" marks ("&File" is named "File").
  explicit THeadlessMenu(const std::vector<std::string>& captions = {"&File", "&Help"});
  ~THeadlessMenu() override;

  int TopLevelCount() const override { return static_cast<int>(FRoot.FItems.size()); }
  IMenuItem* TopLevelItem(int index) override { return FRoot.Item(index); }
  IMenuItem* CreateMenuItem(const std::string& name, const std::string& caption,
                            std::function<void()> onClick) override;
  bool InsertMenuItem(const std::string& referenceName, IMenuItem* item, bool insertAfter,
                      bool insertAsChild) override;
  void RemoveMenuItem(IMenuItem* item) override;

  // Adds a top-level item at the end, as the host's own menus are made.
  THeadlessMenuItem& AddTopLevel(const std::string& name, const std::string& caption);
  // The placed item of that component name, or null.
  THeadlessMenuItem* FindItem(const std::string& name);
  // The placed item reached by captions from the top level, "&" marks
  // ignored ({"ZYNTRA", "Migration Wizard"}), or null.
  THeadlessMenuItem* FindByCaptions(const std::vector<std::string>& captions);
  // Created items not placed in the menu (yet).
  int UnplacedCount() const { return static_cast<int>(FUnplaced.size()); }

 private:
  // The list holding an item and the item's position in it.
  struct TLocation {
    THeadlessMenuItem::TItems* List = nullptr;
    std::size_t Index = 0;
  };
  TLocation Locate(const IMenuItem* item);
  std::unique_ptr<THeadlessMenuItem> TakeUnplaced(IMenuItem* item);

  THeadlessMenuItem FRoot;
  THeadlessMenuItem::TItems FUnplaced;
};

}  // namespace migwizard::testkit
