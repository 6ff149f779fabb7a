#include "MainWindow.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "ProjectTree.h"
#include "QtText.h"
#include "SourceText.h"

namespace migwizard {

namespace {

const char* const WindowTitle = "migwizard";

QString BaseName(const std::string& fileName) {
  return ToQString(std::filesystem::path(fileName).filename().string());
}

// The backup folder the wizard proposes below the project's folder.
const char* const DefaultBackupFolder = "RBackup";

}  // namespace

TMainWindow::TMainWindow() : FMenu(std::make_unique<TQtMainMenu>(*menuBar())) {
  setObjectName("MainWindow");
  setWindowTitle(WindowTitle);
  BuildMenus();
  BuildBody();
  resize(900, 600);
  ShowProject({});
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::BuildMenus() {
  TQtMainMenu& menu = *FMenu;
  TQtMenuItem& file = menu.AddTopLevel("FileMenu", "&File");
  menu.AddItem(file, "FileOpenProjectItem", "&Open Project...",
               [this] { RunCommand(FCommands.OpenProject); });
  FCloseItem = &menu.AddItem(file, "FileCloseProjectItem", "&Close Project",
                             [this] { RunCommand(FCommands.CloseProject); });
  file.SubMenu().addSeparator();
  menu.AddItem(file, "FileExitItem", "E&xit", [this] { close(); });
  TQtMenuItem& search = menu.AddTopLevel("SearchMenu", "&Search");
  FGoToLineItem =
      &menu.AddItem(search, "SearchGoToLineItem", "&Go to Line Number...", [this] { GoToLine(); });
  FGoToLineItem->Action().setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  TQtMenuItem& view = menu.AddTopLevel("ViewMenu", "&View");
  menu.AddItem(view, "ViewChecklistItem", "Migration &Checklist", [this] { ShowChecklist(); });
  TQtMenuItem& help = menu.AddTopLevel("HelpMenu", "&Help");
  menu.AddItem(help, "HelpAboutItem", "&About...", [this] { RunCommand(FCommands.About); });
}

void TMainWindow::BuildBody() {
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  FProjectTree = new QTreeWidget(splitter);
  FProjectTree->setObjectName("tvProject");
  FProjectTree->setHeaderHidden(true);
  FProjectTree->setUniformRowHeights(true);
  // Names are never cut: the column is as wide as the longest one, and the
  // tree scrolls sideways when the pane is narrower.
  FProjectTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  FProjectTree->header()->setStretchLastSection(false);
  FSourceTabs = new QTabWidget(splitter);
  FSourceTabs->setObjectName("pcSources");
  FSourceTabs->setDocumentMode(true);
  FSourceTabs->setTabsClosable(true);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 680});
  setCentralWidget(splitter);
  connect(FProjectTree, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { OpenItem(item); });
  connect(FSourceTabs, &QTabWidget::tabCloseRequested, this,
          [this](int index) { CloseTab(index); });
  connect(FSourceTabs, &QTabWidget::currentChanged, this, [this] { UpdateCommands(); });
  FStatus = new QLabel(this);
  statusBar()->addWidget(FStatus, 1);
  FChecklist = new TChecklistDock(this);
  addDockWidget(Qt::BottomDockWidgetArea, FChecklist);
  FChecklist->hide();
}

void TMainWindow::ShowChecklist(const std::string& path) {
  std::string shown = path.empty() ? FChecklist->Panel().Path() : path;
  if (shown.empty() && !FProjectFile.empty())
    shown = ChecklistPath(
        (std::filesystem::path(FProjectFile).parent_path() / DefaultBackupFolder).string());
  FChecklist->Load(shown);
  FChecklist->show();
  FChecklist->raise();
}

void TMainWindow::RunCommand(const std::function<void()>& command) {
  if (command)
    command();
}

void TMainWindow::ShowProject(const std::vector<std::string>& modules) {
  FSourceTabs->clear();
  FSources.clear();
  FillProjectTree(*FProjectTree, modules);
  const bool open = !modules.empty();
  FProjectFile = open ? modules.front() : std::string();
  setWindowTitle(open ? QString(WindowTitle) + " - " + BaseName(modules.front())
                      : QString(WindowTitle));
  FStatus->setText(open ? ToQString(modules.front()) : QString("No project open"));
  FCloseItem->SetEnabled(open);
  if (open)
    OpenSource(modules.front());
  UpdateCommands();
}

void TMainWindow::OpenItem(QTreeWidgetItem* item) {
  if (item != nullptr)
    OpenSource(TreeItemFile(*item));
}

TCodeEditor* TMainWindow::OpenSource(const std::string& fileName) {
  TCodeEditor* shown = SourceEditor(fileName);
  if (shown == nullptr) {
    if (!QFileInfo::exists(ToQString(fileName)))
      return nullptr;
    auto editor = std::make_unique<TCodeEditor>();
    editor->setObjectName(BaseName(fileName));
    editor->ShowText(ReadShownText(fileName), IsFormFileName(fileName));
    shown = editor.get();
    const int index = FSourceTabs->addTab(shown, BaseName(fileName));
    FSourceTabs->setTabToolTip(index, ToQString(fileName));
    FSources.emplace_back(fileName, std::move(editor));
  }
  ShowSource(fileName);
  return shown;
}

void TMainWindow::CloseTab(int index) {
  QWidget* page = FSourceTabs->widget(index);
  FSourceTabs->removeTab(index);
  FSources.erase(std::remove_if(FSources.begin(), FSources.end(),
                                [page](const auto& source) { return source.second.get() == page; }),
                 FSources.end());
}

bool TMainWindow::ReloadSource(const std::string& fileName) {
  std::vector<std::string> files = UnitFormFiles(fileName);
  files.insert(files.begin(), fileName);
  bool reloaded = false;
  for (const std::string& file : files) {
    if (TCodeEditor* editor = SourceEditor(file)) {
      editor->ShowText(ReadShownText(file), IsFormFileName(file));
      reloaded = true;
    }
  }
  return reloaded;
}

bool TMainWindow::ShowSource(const std::string& fileName) {
  TCodeEditor* editor = SourceEditor(fileName);
  if (editor == nullptr)
    return false;
  FSourceTabs->setCurrentWidget(editor);
  SelectInTree(fileName);
  return true;
}

void TMainWindow::SelectInTree(const std::string& fileName) {
  if (QTreeWidgetItem* item = FindTreeItem(*FProjectTree, fileName))
    FProjectTree->setCurrentItem(item);
}

void TMainWindow::GoToLine() {
  auto* editor = static_cast<TCodeEditor*>(FSourceTabs->currentWidget());
  if (editor == nullptr)
    return;
  QInputDialog question(this);
  question.setObjectName("GoToLineForm");
  question.setWindowTitle("Go to Line Number");
  question.setLabelText("&Enter new line number:");
  question.setInputMode(QInputDialog::IntInput);
  question.setIntRange(1, std::max(1, editor->blockCount()));
  question.setIntValue(editor->CurrentLine());
  const int result = FModalRunner ? FModalRunner(question) : question.exec();
  if (result != QDialog::Accepted)
    return;
  editor->GoToLine(question.intValue());
  editor->setFocus();
}

void TMainWindow::UpdateCommands() {
  FGoToLineItem->SetEnabled(FSourceTabs->currentWidget() != nullptr);
}

TCodeEditor* TMainWindow::SourceEditor(const std::string& fileName) const {
  for (const auto& source : FSources) {
    if (source.first == fileName)
      return source.second.get();
  }
  return nullptr;
}

}  // namespace migwizard
