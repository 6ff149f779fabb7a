#include "ChecklistDock.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <vector>

#include "QtText.h"

namespace migwizard {

namespace {

// The row of the panel's list an item of the tree shows.
constexpr int RowRole = Qt::UserRole + 1;

}  // namespace

TChecklistDock::TChecklistDock(QWidget* parent) : QDockWidget(TChecklistPanel::Title, parent) {
  setObjectName("ChecklistPanel");
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  FFilter = new QLineEdit(body);
  FFilter->setObjectName("edFilter");
  FFilter->setPlaceholderText("Filter (file, object, category or text)");
  FFilter->setClearButtonEnabled(true);
  FItems = new QTreeWidget(body);
  FItems->setObjectName("tvChecklist");
  FItems->setHeaderHidden(true);
  FItems->setUniformRowHeights(true);
  FItems->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  FItems->header()->setStretchLastSection(false);
  FStatus = new QLabel(body);
  FStatus->setObjectName("lblStatus");
  layout->addWidget(FFilter);
  layout->addWidget(FItems, 1);
  layout->addWidget(FStatus);
  setWidget(body);
  connect(FFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
    FPanel.SetFilter(FromQString(text));
    Fill();
  });
  connect(FItems, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item) { ItemChanged(item); });
  connect(FItems, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ItemActivated(item); });
}

void TChecklistDock::Load(const std::string& path) {
  FPanel.Load(path);
  FFilter->setText(ToQString(FPanel.edFilter.Text));
  Fill();
}

// The panel's rows as a tree: categories at the top, their groups and items
// beneath, all open.
void TChecklistDock::Fill() {
  FFilling = true;
  FItems->clear();
  std::vector<QTreeWidgetItem*> parents;
  const std::vector<TChecklistPanel::TRow>& rows = FPanel.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TChecklistPanel::TRow& row = rows[i];
    parents.resize(static_cast<std::size_t>(row.Depth));
    auto* item =
        parents.empty() ? new QTreeWidgetItem(FItems) : new QTreeWidgetItem(parents.back());
    item->setText(0, ToQString(row.Text));
    item->setData(0, RowRole, static_cast<qulonglong>(i));
    if (row.Checkable) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
    } else {
      QFont font = item->font(0);
      font.setBold(true);
      item->setFont(0, font);
    }
    parents.push_back(item);
  }
  FItems->expandAll();
  FStatus->setText(ToQString(FPanel.lblStatus.Caption));
  FFilling = false;
}

void TChecklistDock::ItemChanged(QTreeWidgetItem* item) {
  if (FFilling || item == nullptr || !(item->flags() & Qt::ItemIsUserCheckable))
    return;
  const auto row = static_cast<std::size_t>(item->data(0, RowRole).toULongLong());
  const bool checked = item->checkState(0) == Qt::Checked;
  if (row < FPanel.Rows().size() && FPanel.Rows()[row].Checked == checked)
    return;
  // The list is filled anew after the tick: a group's tick changes its
  // places', a place's its group's. Deferred, since Qt is still in the
  // item's signal here.
  FPanel.SetChecked(row, checked);
  QMetaObject::invokeMethod(
      this,
      [this, row] {
        Fill();
        for (QTreeWidgetItemIterator it(FItems); *it != nullptr; ++it) {
          if ((*it)->data(0, RowRole).toULongLong() == row)
            FItems->setCurrentItem(*it);
        }
      },
      Qt::QueuedConnection);
}

void TChecklistDock::ItemActivated(QTreeWidgetItem* item) {
  if (item != nullptr)
    FPanel.Activate(static_cast<std::size_t>(item->data(0, RowRole).toULongLong()));
}

}  // namespace migwizard
