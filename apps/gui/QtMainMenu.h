// TQtMainMenu: the host window's menu bar as the main menu a wizard library
// extends. Every item, the host's own (File, Help) and those a library adds,
// is a TQtMenuItem: a QAction with a component name, and a pop-up menu once
// the item is a top-level item or gets children. The menu owns its items,
// placed or not, until they are removed or the menu goes.
//
// A click runs the item's handler; an exception that escapes the handler is
// passed to the menu's exception handler (the host reports it), since it must
// not cross Qt's event loop.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ide/IdeInterfaces.h"

namespace migwizard {

class TQtMainMenu;

class TQtMenuItem : public IMenuItem {
 public:
  TQtMenuItem(TQtMainMenu& menu, std::string name, const std::string& caption,
              std::function<void()> onClick);
  ~TQtMenuItem() override;
  TQtMenuItem(const TQtMenuItem&) = delete;
  TQtMenuItem& operator=(const TQtMenuItem&) = delete;

  std::string Name() const override { return FName; }
  std::string Caption() const override { return FCaption; }
  void SetCaption(const std::string& caption) override;
  void SetOnClick(std::function<void()> handler) override { FOnClick = std::move(handler); }
  bool Enabled() const override { return FAction->isEnabled(); }
  void SetEnabled(bool enabled) override { FAction->setEnabled(enabled); }
  int Count() const override { return static_cast<int>(FItems.size()); }
  IMenuItem* Item(int index) override;

  QAction& Action() const { return *FAction; }
  // The pop-up menu of the item's children, created on first use.
  QMenu& SubMenu();
  // Runs the click handler; false when the item has none or is disabled.
  bool Click();

 private:
  friend class TQtMainMenu;

  TQtMainMenu& FMenu;
  std::string FName;
  std::string FCaption;
  std::function<void()> FOnClick;
  // The pop-up goes after the action that shows it (members die in reverse).
  std::unique_ptr<QMenu> FSubMenu;
  std::unique_ptr<QAction> FAction;
  TQtMenuItem* FParent = nullptr;
  bool FPlaced = false;
  std::vector<TQtMenuItem*> FItems;
};

class TQtMainMenu : public IMainMenu {
 public:
  explicit TQtMainMenu(QMenuBar& bar);
  ~TQtMainMenu() override;
  TQtMainMenu(const TQtMainMenu&) = delete;
  TQtMainMenu& operator=(const TQtMainMenu&) = delete;

  int TopLevelCount() const override { return static_cast<int>(FTopLevel.size()); }
  IMenuItem* TopLevelItem(int index) override;
  IMenuItem* CreateMenuItem(const std::string& name, const std::string& caption,
                            std::function<void()> onClick) override;
  bool InsertMenuItem(const std::string& referenceName, IMenuItem* item, bool insertAfter,
                      bool insertAsChild) override;
  void RemoveMenuItem(IMenuItem* item) override;

  // The host's own menus: a top-level item at the end, a child at the end of
  // a parent's pop-up.
  TQtMenuItem& AddTopLevel(const std::string& name, const std::string& caption);
  TQtMenuItem& AddItem(TQtMenuItem& parent, const std::string& name, const std::string& caption,
                       std::function<void()> onClick);
  // The placed item of that component name, or null.
  TQtMenuItem* FindItem(const std::string& name) const;
  // The placed item reached by captions from the top level, "&" marks
  // ignored ({"ZYNTRA", "Migration Wizard"}), or null.
  TQtMenuItem* FindByCaptions(const std::vector<std::string>& captions) const;
  // Receives the exceptions that escape click handlers.
  void SetExceptionHandler(std::function<void(const std::exception&)> handler);
  void ReportException(const std::exception& error) const;
  QMenuBar& Bar() const { return FBar; }

 private:
  TQtMenuItem* Owned(IMenuItem* item) const;
  std::vector<TQtMenuItem*>& Siblings(TQtMenuItem* parent);
  QWidget& Container(TQtMenuItem* parent);
  void Place(TQtMenuItem& item, TQtMenuItem* parent, std::size_t index, bool afterPrevious);
  void Unplace(TQtMenuItem& item);
  void Destroy(TQtMenuItem& item);

  QMenuBar& FBar;
  std::vector<std::unique_ptr<TQtMenuItem>> FOwned;
  std::vector<TQtMenuItem*> FTopLevel;
  std::function<void(const std::exception&)> FExceptionHandler;
};

}  // namespace migwizard
