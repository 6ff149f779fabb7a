#include "ProjectTree.h"

#include <QFileInfo>
#include <filesystem>

#include "QtText.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

QTreeWidgetItem* MakeItem(const std::string& fileName) {
  auto* item = new QTreeWidgetItem;  // owned by its parent once added
  // A unit whose file is missing is named as the project file wrote it,
  // with Windows separators.
  item->setText(0, ToQString(std::filesystem::path(NativePath(fileName)).filename().string()));
  item->setToolTip(0, ToQString(fileName));
  item->setData(0, FileNameRole, ToQString(fileName));
  if (!QFileInfo::exists(ToQString(fileName)))
    item->setDisabled(true);
  return item;
}

}  // namespace

std::vector<std::string> UnitFormFiles(const std::string& unitFile) {
  std::vector<std::string> forms;
  if (!EndsText(unitFile, ".PAS"))
    return forms;
  const std::filesystem::path unit(unitFile);
  for (const char* extension : {".dfm", ".nfm"}) {
    std::filesystem::path form = unit;
    form.replace_extension(extension);
    std::error_code error;
    if (std::filesystem::is_regular_file(form, error))
      forms.push_back(form.string());
  }
  return forms;
}

void FillProjectTree(QTreeWidget& tree, const std::vector<std::string>& modules) {
  tree.clear();
  if (modules.empty())
    return;
  QTreeWidgetItem* project = MakeItem(modules.front());
  QList<QTreeWidgetItem*> units;
  units.reserve(static_cast<qsizetype>(modules.size()));
  for (std::size_t i = 1; i < modules.size(); ++i) {
    if (modules[i].empty())
      continue;
    QTreeWidgetItem* unit = MakeItem(modules[i]);
    for (const std::string& form : UnitFormFiles(modules[i]))
      unit->addChild(MakeItem(form));
    units.push_back(unit);
  }
  project->addChildren(units);
  tree.addTopLevelItem(project);
  project->setExpanded(true);
}

QTreeWidgetItem* FindTreeItem(QTreeWidget& tree, const std::string& fileName) {
  const QString wanted = ToQString(fileName);
  for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
    if ((*it)->data(0, FileNameRole).toString() == wanted)
      return *it;
  }
  return nullptr;
}

std::string TreeItemFile(const QTreeWidgetItem& item) {
  return FromQString(item.data(0, FileNameRole).toString());
}

}  // namespace migwizard
