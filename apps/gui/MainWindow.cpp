#include "MainWindow.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <filesystem>

#include "QtText.h"
#include "SourceText.h"

namespace migwizard {

namespace {

const char* const WindowTitle = "migwizard";

QString BaseName(const std::string& fileName) {
  return ToQString(std::filesystem::path(fileName).filename().string());
}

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
  TQtMenuItem& help = menu.AddTopLevel("HelpMenu", "&Help");
  menu.AddItem(help, "HelpAboutItem", "&About...", [this] { RunCommand(FCommands.About); });
}

void TMainWindow::BuildBody() {
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  FModuleList = new QListWidget(splitter);
  FModuleList->setObjectName("lbProjectModules");
  FSourceTabs = new QTabWidget(splitter);
  FSourceTabs->setObjectName("pcSources");
  FSourceTabs->setDocumentMode(true);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({200, 700});
  setCentralWidget(splitter);
  connect(FModuleList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    ShowSource(FromQString(item->data(Qt::UserRole).toString()));
  });
  FStatus = new QLabel(this);
  statusBar()->addWidget(FStatus, 1);
}

void TMainWindow::RunCommand(const std::function<void()>& command) {
  if (command)
    command();
}

void TMainWindow::ShowProject(const std::vector<std::string>& modules) {
  FModuleList->clear();
  FSourceTabs->clear();
  FSources.clear();
  for (const std::string& module : modules) {
    auto* item = new QListWidgetItem(BaseName(module), FModuleList);  // owned by the list
    item->setToolTip(ToQString(module));
    item->setData(Qt::UserRole, ToQString(module));
    if (QFileInfo::exists(ToQString(module)))
      AddSourceTab(module);
  }
  const bool open = !modules.empty();
  setWindowTitle(open ? QString(WindowTitle) + " - " + BaseName(modules.front())
                      : QString(WindowTitle));
  FStatus->setText(open ? ToQString(modules.front()) : QString("No project open"));
  FCloseItem->SetEnabled(open);
}

void TMainWindow::AddSourceTab(const std::string& fileName) {
  auto editor = std::make_unique<QPlainTextEdit>();
  editor->setObjectName(BaseName(fileName));
  editor->setReadOnly(true);
  editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  editor->setPlainText(ReadSourceText(fileName));
  const int index = FSourceTabs->addTab(editor.get(), BaseName(fileName));
  FSources.emplace_back(fileName, std::move(editor));
  FSourceTabs->setTabToolTip(index, ToQString(fileName));
}

bool TMainWindow::ReloadSource(const std::string& fileName) {
  QPlainTextEdit* editor = SourceEditor(fileName);
  if (editor == nullptr)
    return false;
  editor->setPlainText(ReadSourceText(fileName));
  return true;
}

bool TMainWindow::ShowSource(const std::string& fileName) {
  QPlainTextEdit* editor = SourceEditor(fileName);
  if (editor == nullptr)
    return false;
  FSourceTabs->setCurrentWidget(editor);
  for (int i = 0; i < FModuleList->count(); ++i) {
    if (FModuleList->item(i)->data(Qt::UserRole).toString() == ToQString(fileName))
      FModuleList->setCurrentRow(i);
  }
  return true;
}

QPlainTextEdit* TMainWindow::SourceEditor(const std::string& fileName) const {
  for (const auto& source : FSources) {
    if (source.first == fileName)
      return source.second.get();
  }
  return nullptr;
}

}  // namespace migwizard
