// The project tree of the host's window: the project file at the top, its
// units below it, and each unit's form files (.dfm, .nfm beside the unit)
// below the unit. Every item carries its file's path.
#pragma once

#include <QTreeWidget>
#include <string>
#include <vector>

namespace migwizard {

// The role under which an item keeps its file's path.
inline constexpr int FileNameRole = Qt::UserRole;

// The form files of a unit that exist beside it.
std::vector<std::string> UnitFormFiles(const std::string& unitFile);

// Fills the tree from a project's module entries (entry 0 is the project
// file; empty entries are left out); an empty list empties it.
void FillProjectTree(QTreeWidget& tree, const std::vector<std::string>& modules);

// The item of a file, or null.
QTreeWidgetItem* FindTreeItem(QTreeWidget& tree, const std::string& fileName);

// The path an item stands for.
std::string TreeItemFile(const QTreeWidgetItem& item);

}  // namespace migwizard
