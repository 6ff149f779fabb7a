// TChecklistDock: the Qt view of the "Migration checklist" panel
// (TChecklistPanel), docked below the editor as an IDE's messages view: a
// filter box, the items grouped under their categories with a tick box each
// (saved in the checklist file at once), and a status line. Double-click or
// Enter opens an item's file at its line in the source view; the panel stays.
#pragma once

#include <QDockWidget>
#include <string>

#include "wizard/ChecklistPanel.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace migwizard {

class TChecklistDock : public QDockWidget {
 public:
  explicit TChecklistDock(QWidget* parent);

  // Reads the checklist file and shows it.
  void Load(const std::string& path);
  TChecklistPanel& Panel() { return FPanel; }
  QTreeWidget& Items() const { return *FItems; }

 private:
  void Fill();
  void ItemChanged(QTreeWidgetItem* item);
  void ItemActivated(QTreeWidgetItem* item);

  TChecklistPanel FPanel;
  QLineEdit* FFilter = nullptr;
  QTreeWidget* FItems = nullptr;
  QLabel* FStatus = nullptr;
  bool FFilling = false;
};

}  // namespace migwizard
