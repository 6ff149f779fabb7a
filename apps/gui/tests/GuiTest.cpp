// The window host with the real wizard library loaded, driven as a user
// drives it: menu items triggered, the wizard's and the warning's real
// controls clicked and typed into (found by their object names), message
// boxes and file pickers answered through the user interface's modal hook.
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "GuiSession.h"
#include "ModalScript.h"
#include "PreviewView.h"
#include "ProgressGate.h"
#include "ProgressView.h"
#include "QtText.h"
#include "ResultsView.h"
#include "SaveWarnView.h"
#include "SourceHighlighter.h"
#include "WidgetDriver.h"
#include "WizardLibraryPath.h"
#include "WizardView.h"
#include "support/GeneratedProject.h"
#include "wizard/JobProgress.h"

namespace fs = std::filesystem;
using namespace migwizard;

namespace {

// The title of the wizard and of every box of a run.
const char* const RunTitle = "ZYNTRA Migration Wizard";
const char* const CancelledText = "The run was cancelled; no original file was changed.";
// How long a step waits for the conversion running on its own thread.
constexpr int RunTimeout = 120000;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

QString PageOf(QDialog& dialog) {
  return dialog.findChild<QStackedWidget*>("PageControl1")->currentWidget()->objectName();
}

bool IsEnabled(QDialog& dialog, const char* name) {
  QWidget* widget = dialog.findChild<QWidget*>(name);
  return widget != nullptr && widget->isEnabled();
}

QString TextOf(QDialog& dialog, const char* name) {
  if (auto* label = dialog.findChild<QLabel*>(name))
    return label->text();
  if (QLineEdit* edit = EditOf(dialog, name))
    return edit->text();
  return QString();
}

// A message box's step: checks the text, the title and the icon, then OK.
TModalScript::TStep ExpectMessage(const QString& text, QMessageBox::Icon icon,
                                  const QString& title = RunTitle) {
  return [=](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    QVERIFY2(box != nullptr, "a message box");
    QCOMPARE(box->text(), text);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->icon(), icon);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  };
}

// The save warning's step: checks the question and answers Yes.
TModalScript::TStep AnswerWarningYes(const QString& question) {
  return [=](QDialog& dialog) {
    QVERIFY2(dynamic_cast<TSaveWarnView*>(&dialog) != nullptr, "the save warning");
    QCOMPARE(dialog.windowTitle(), QString(RunTitle));
    QCOMPARE(TextOf(dialog, "lblWarn"), question);
    QVERIFY(ClickControl(dialog, "OKBtn"));
  };
}

// The progress dialog's step: `watch` sees it while the run goes on; then
// the step waits for the run to end, which closes the dialog.
TModalScript::TStep WatchProgress(const std::function<void(QDialog&)>& watch = nullptr) {
  return [=](QDialog& dialog) {
    QVERIFY2(dynamic_cast<TProgressView*>(&dialog) != nullptr, "the progress dialog");
    QCOMPARE(dialog.windowTitle(), QString(RunTitle));
    if (watch)
      watch(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), RunTimeout);
  };
}

// The results window's step: `check` reads it, then Enter closes it.
TModalScript::TStep ReadResults(const std::function<void(QDialog&)>& check = nullptr) {
  return [=](QDialog& dialog) {
    QVERIFY2(dynamic_cast<TResultsView*>(&dialog) != nullptr, "the results window");
    QCOMPARE(dialog.windowTitle(), QString(RunTitle));
    if (check)
      check(dialog);
    QTest::keyClick(&dialog, Qt::Key_Return);
  };
}

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int Count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      ++Count;
    return false;
  }
};

// The Alt letters of the visible buttons and buddied labels of a dialog.
QStringList AltLetters(QDialog& dialog) {
  QStringList letters;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    if (!widget->isVisible())
      continue;
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy())
      text = label->text();
    const qsizetype at = text.indexOf(QRegularExpression("&[^&]"));
    if (at >= 0)
      letters << text.mid(at + 1, 1).toLower();
  }
  return letters;
}

// Puts the focus on the page's first control that takes it (not a button),
// and returns the widget with the focus.
QWidget* FocusFirstControl(QDialog& dialog) {
  QWidget* page = dialog.findChild<QStackedWidget*>("PageControl1")->currentWidget();
  for (QWidget* child : page->findChildren<QWidget*>()) {
    if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus) != 0 &&
        qobject_cast<QPushButton*>(child) == nullptr) {
      child->setFocus();
      return child;
    }
  }
  return &dialog;
}

// The file names of the tree's items below `item`, in order.
QStringList ChildNames(const QTreeWidgetItem& item) {
  QStringList names;
  for (int i = 0; i < item.childCount(); ++i)
    names << item.child(i)->text(0);
  return names;
}

// True when the first `length` characters of the block are drawn bold (the
// highlighter's reserved words).
bool StartsBold(const QTextBlock& block, int length) {
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    if (range.start == 0 && range.length == length && range.format.fontWeight() == QFont::Bold)
      return true;
  }
  return false;
}

// Mode page to summary, replacing BDE components in the open project;
// `onOptions` may work the options page.
void StepToProjectSummary(QDialog& dialog,
                          const std::function<void(QDialog&)>& onOptions = nullptr) {
  QVERIFY(ClickControl(dialog, "rbModeReplace"));
  QVERIFY(ClickControl(dialog, "actNext"));
  QCOMPARE(PageOf(dialog), QString("Step2ReplaceSheet"));
  QVERIFY(ClickControl(dialog, "rbDestProject"));
  QVERIFY(ClickControl(dialog, "actNext"));
  QCOMPARE(PageOf(dialog), QString("Step3ProjSheet"));
  QVERIFY(ClickControl(dialog, "actNext"));
  QCOMPARE(PageOf(dialog), QString("Step4Sheet"));
  if (onOptions)
    onOptions(dialog);
  QVERIFY(ClickControl(dialog, "actNext"));
  QCOMPARE(PageOf(dialog), QString("FinalStepSheet"));
}

// Every control of the model has a widget under its name showing its
// caption; the dialog and the picture have their sizes.
void CheckWizardWidgets(QDialog& dialog) {
  auto* view = dynamic_cast<TWizardView*>(&dialog);
  QVERIFY2(view != nullptr, "the wizard");
  QCOMPARE(dialog.size(), QSize(468, 324));
  QCOMPARE(dialog.findChild<QWidget*>("imgProduct")->size(), QSize(120, 260));
  for (const TNamedControl& control : view->Form().Controls()) {
    const QString name = ToQString(std::string(control.Name));
    QWidget* widget = dialog.findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    const QString caption = ToQString(control.Control->Caption);
    if (auto* label = qobject_cast<QLabel*>(widget))
      QCOMPARE(label->text(), caption);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      QCOMPARE(button->text(), caption);
  }
  QCOMPARE(TextOf(dialog, "actBack"), QString());
  QCOMPARE(dialog.findChild<QAbstractButton*>("actBack")->text(), QString("< Bac&k"));
  QCOMPARE(dialog.findChild<QAbstractButton*>("rbModeReplaceIBX")->text(),
           QString("Replace &IBX components"));
}

}  // namespace

class TGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void HostWindow();
  void SourceTabs();
  void Highlighting();
  void LargeProject();
  void ReplaceRun();
  void PreviewAndFollowUps();
  void ProgressCancel();
  void RestoreRun();
  void JobFailure();
  void Cancel();
  void KeyboardWizard();
  void MissingTargetFolder();
  void EnablingRules();
  void SaveWarningView();
  void MissingUnitFile();
  void HostViewerAndAbout();

 private:
  fs::path Project() const { return FFolder / "OrderDesk.dpr"; }
  std::string Unit(const char* name) const { return (FFolder / name).string(); }
  void TriggerWizard();
  void RunReplace();
  void ExpectOriginals() const;

  std::unique_ptr<QTemporaryDir> FDir;
  fs::path FFolder;
  std::unique_ptr<TGuiSession> FSession;
  std::unique_ptr<TModalScript> FScript;
};

void TGuiTest::init() {
  FDir = std::make_unique<QTemporaryDir>();
  QVERIFY(FDir->isValid());
  const fs::path root = FromQString(FDir->path());
  FFolder = root / "bde-app";
  fs::copy(fs::path(MIGWIZARD_SOURCE_DIR) / "examples" / "bde-app", FFolder,
           fs::copy_options::recursive);
  qputenv("MIGWIZARD_CONFIG_DIR", QByteArray::fromStdString((root / "config").string()));
  FSession = std::make_unique<TGuiSession>();
  FSession->LoadPlugin(FindWizardLibrary(""));
  QVERIFY(FSession->PluginLoaded());
  FSession->Window().show();
  QVERIFY(FSession->OpenProject(Project().string()));
  FScript = std::make_unique<TModalScript>(FSession->User());
}

// Everything goes first, so that a failed check leaves nothing behind for
// the next test.
void TGuiTest::cleanup() {
  const std::vector<std::string> problems =
      FScript ? FScript->Problems() : std::vector<std::string>();
  const int pending = FScript ? FScript->Pending() : 0;
  FScript.reset();
  FSession.reset();
  FDir.reset();
  for (const std::string& problem : problems)
    QWARN(problem.c_str());
  QVERIFY(problems.empty());
  QCOMPARE(pending, 0);
}

void TGuiTest::TriggerWizard() {
  TQtMenuItem* item = FSession->Window().Menu().FindByCaptions({"ZYNTRA", "Migration Wizard"});
  QVERIFY(item != nullptr);
  item->Action().trigger();
}

void TGuiTest::RunReplace() {
  FScript->Queue([](QDialog& dialog) {
    StepToProjectSummary(dialog);
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue(AnswerWarningYes("Current project will be saved. Continue?"));
  FScript->Queue(WatchProgress());
  FScript->Queue(ReadResults());
  TriggerWizard();
}

// Preview shows each changed file's diff and leaves the project as it was;
// after the run, activating an item of the results window's follow-up list
// opens its unit at its line in the source view.
void TGuiTest::PreviewAndFollowUps() {
  QStringList previewed;
  FScript->Queue([](QDialog& dialog) {
    StepToProjectSummary(dialog);
    QVERIFY(ClickControl(dialog, "btPreview"));
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue(WatchProgress());
  FScript->Queue([this, &previewed](QDialog& dialog) {
    QVERIFY2(dynamic_cast<TPreviewView*>(&dialog) != nullptr, "the preview");
    QCOMPARE(dialog.windowTitle(), QString(RunTitle));
    auto* files = dialog.findChild<QListWidget*>("lbFiles");
    for (int i = 0; i < files->count(); ++i)
      previewed << files->item(i)->text();
    files->setCurrentRow(static_cast<int>(previewed.indexOf("Main.pas")));
    const QString diff = dialog.findChild<QPlainTextEdit*>("mmDiff")->toPlainText();
    QVERIFY2(diff.contains("\n+    qryCustCount: TVRXQuery;"), qPrintable(diff));
    ExpectOriginals();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  FScript->Queue(AnswerWarningYes("Current project will be saved. Continue?"));
  FScript->Queue(WatchProgress());
  FScript->Queue(ReadResults([this](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("lbFollowUp");
    QVERIFY(list != nullptr && list->isVisible() && list->count() > 1);
    QListWidgetItem* item = list->item(1);  // the first item of the first category
    const QRegularExpressionMatch place =
        QRegularExpression("^  (.+?):(\\d+): ").match(item->text());
    QVERIFY2(place.hasMatch(), qPrintable(item->text()));
    // A double click: the press that selects the item, then the second click.
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    TMainWindow& window = FSession->Window();
    // The list shows the file relative to the project's folder.
    TCodeEditor* editor = window.SourceEditor(Unit(qPrintable(place.captured(1))));
    QVERIFY2(editor != nullptr, qPrintable(place.captured(1)));
    QCOMPARE(window.SourceTabs().currentWidget(), editor);
    QCOMPARE(editor->CurrentLine(), place.captured(2).toInt());
  }));
  TriggerWizard();
  QCOMPARE(previewed, QStringList({"DataMod.pas", "Main.pas", "Forms/Orders.pas", "DataMod.dfm",
                                   "Main.dfm", "Forms/Orders.dfm"}));
  // The run's checklist shows below the editor once the results are closed.
  TChecklistDock& checklist = FSession->Window().Checklist();
  QVERIFY(checklist.isVisible());
  QCOMPARE(checklist.Panel().Path(), (FFolder / "RBackup" / "Migration checklist.json").string());
  QVERIFY(checklist.Items().topLevelItemCount() > 0);
}

// Every file of the example is as it was, and no undo file was written.
void TGuiTest::ExpectOriginals() const {
  const fs::path example = fs::path(MIGWIZARD_SOURCE_DIR) / "examples" / "bde-app";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(example)) {
    if (entry.is_regular_file()) {
      const fs::path rel = fs::relative(entry.path(), example);
      QVERIFY2(ReadBytes(FFolder / rel) == ReadBytes(entry.path()), qPrintable(rel.c_str()));
    }
  }
  QVERIFY(!fs::exists(FFolder / "RBackup" / "RExpert.reu"));
}

// The menus carry their Alt letters, the ZYNTRA menu sits just before Help
// and goes with the library; the project is a tree of units with their forms
// and only the project file has a tab; File closes and opens projects; a
// library that cannot be loaded is reported with its file and the reason.
void TGuiTest::HostWindow() {
  TMainWindow& window = FSession->Window();
  QStringList menus;
  for (QAction* action : window.menuBar()->actions())
    menus << action->text();
  QCOMPARE(menus, QStringList({"&File", "&Search", "&View", "&ZYNTRA", "&Help"}));
  QVERIFY(window.Menu().FindByCaptions({"ZYNTRA", "Migration Wizard"}) != nullptr);
  // View > Migration Checklist shows the panel, which says when the open
  // project has no checklist yet.
  QVERIFY(!window.Checklist().isVisible());
  window.Menu().FindByCaptions({"View", "Migration Checklist"})->Action().trigger();
  QVERIFY(window.Checklist().isVisible());
  QVERIFY2(window.Checklist().Panel().lblStatus.Caption.starts_with("There is no checklist"),
           window.Checklist().Panel().lblStatus.Caption.c_str());
  window.Checklist().hide();
  QTreeWidget& tree = window.ProjectTree();
  QCOMPARE(tree.topLevelItemCount(), 1);
  QTreeWidgetItem& project = *tree.topLevelItem(0);
  QCOMPARE(project.text(0), QString("OrderDesk.dpr"));
  QCOMPARE(ChildNames(project), QStringList({"DataMod.pas", "Main.pas", "Orders.pas"}));
  for (int i = 0; i < project.childCount(); ++i)
    QCOMPARE(ChildNames(*project.child(i)),
             QStringList(project.child(i)->text(0).replace(".pas", ".dfm")));
  QCOMPARE(window.SourceTabs().count(), 1);
  QVERIFY(window.SourceEditor(Project().string())->isReadOnly());

  window.Menu().FindByCaptions({"File", "Close Project"})->Action().trigger();
  QCOMPARE(tree.topLevelItemCount(), 0);
  QCOMPARE(window.SourceTabs().count(), 0);
  FScript->Queue([this](QDialog& dialog) {
    auto* picker = qobject_cast<QFileDialog*>(&dialog);
    QVERIFY2(picker != nullptr, "the file picker");
    picker->selectFile(ToQString(Project().string()));
    static_cast<QDialog*>(picker)->accept();  // the picker's own accept
  });
  window.Menu().FindByCaptions({"File", "Open Project..."})->Action().trigger();
  QCOMPARE(tree.topLevelItem(0)->childCount(), 3);

  FSession->UnloadPlugin();
  QCOMPARE(window.menuBar()->actions().size(), 4);
  const fs::path missing = FFolder / "no-such-library.so";
  const fs::path damaged = FFolder / "damaged.so";
  std::ofstream(damaged) << "not a library";
  struct TCase {
    fs::path Library;
    QString Reason;  // empty: the loader's own words
  };
  for (const TCase& c : {TCase{missing, "there is no such file."}, TCase{damaged, QString()}}) {
    const QString start =
        "Cannot load the wizard library \"" + ToQString(c.Library.string()) + "\": ";
    FScript->Queue([start, c](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      QVERIFY2(box != nullptr, "a message box");
      QVERIFY2(box->text().startsWith(start), qPrintable(box->text()));
      const QString reason = box->text().mid(start.size());
      if (c.Reason.isEmpty())
        QVERIFY2(reason.size() > 5, qPrintable(reason));
      else
        QCOMPARE(reason, c.Reason);
      QCOMPARE(box->windowTitle(), QString(HostTitle));
      QCOMPARE(box->icon(), QMessageBox::Critical);
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    FSession->LoadPlugin(c.Library.string());
    QVERIFY(!FSession->PluginLoaded());
  }
  QCOMPARE(window.menuBar()->actions().size(), 4);
}

// Units and forms open in tabs from the tree (a binary form as its text),
// with reserved words in bold, line numbers, and Ctrl+G going to a line.
void TGuiTest::SourceTabs() {
  TMainWindow& window = FSession->Window();
  QTreeWidget& tree = window.ProjectTree();
  QTreeWidgetItem* unit = tree.topLevelItem(0)->child(0);
  tree.setFocus();
  tree.setCurrentItem(unit->child(0));
  QTest::keyClick(tree.viewport(), Qt::Key_Return);
  TCodeEditor* form = window.SourceEditor(Unit("DataMod.dfm"));
  QVERIFY2(form != nullptr, "the form's tab");
  QCOMPARE(window.SourceTabs().currentWidget(), form);
  QVERIFY(form->toPlainText().startsWith("object dmOrders: TdmOrders"));
  QVERIFY(StartsBold(form->document()->firstBlock(), 6));

  TCodeEditor* source = window.OpenSource(Unit("DataMod.pas"));
  QVERIFY(source != nullptr);
  QCOMPARE(window.SourceTabs().count(), 3);
  QVERIFY(StartsBold(source->document()->firstBlock(), 4));  // "unit"
  QWidget* numbers = source->findChild<QWidget*>("LineNumbers");
  QVERIFY(numbers != nullptr && numbers->isVisible() && numbers->width() > 0);

  FScript->Queue([](QDialog& dialog) {
    auto* question = qobject_cast<QInputDialog*>(&dialog);
    QVERIFY2(question != nullptr, "the go-to-line question");
    QCOMPARE(question->intValue(), 1);
    question->setIntValue(5);
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  window.activateWindow();
  QTRY_VERIFY(window.isActiveWindow());
  source->setFocus();
  QTest::keyClick(window.windowHandle(), Qt::Key_G, Qt::ControlModifier);
  QCOMPARE(source->CurrentLine(), 5);
}

// What the highlighter makes of a line (or two) of Pascal or form text: the
// kind of the character at a line and column.
void TGuiTest::Highlighting() {
  using TKind = TSourceHighlighter::TKind;
  struct TCase {
    const char* Text;
    bool IsForm;
    int Line;
    int Column;
    TKind Kind;
  };
  const TCase cases[] = {
      {"unit Main;", false, 0, 0, TKind::Keyword},
      {"unit Main;", false, 0, 5, TKind::Plain},
      {"  X := 'it''s'; // done", false, 0, 10, TKind::String},
      {"  X := 'it''s'; // done", false, 0, 18, TKind::Comment},
      {"{ a comment\nbegin still inside }\nbegin", false, 1, 0, TKind::Comment},
      {"{ a comment\nbegin still inside }\nbegin", false, 2, 0, TKind::Keyword},
      {"(* one\n*) end", false, 1, 3, TKind::Keyword},
      {"{$R *.dfm}", false, 0, 3, TKind::Directive},
      {"  Y := $FF + 12;", false, 0, 8, TKind::Number},
      {"object Query1: TQuery", true, 0, 0, TKind::Keyword},
      {"  SQL.Strings = ( 'select' #13 )", true, 0, 19, TKind::String},
      {"  Tag = 7 { not a comment in a form }", true, 0, 8, TKind::Number},
      {"  Tag = 7 { begin }", true, 0, 12, TKind::Plain},
  };
  for (const TCase& c : cases) {
    QTextDocument document;
    TSourceHighlighter highlighter(&document);
    highlighter.SetFormText(c.IsForm);
    document.setPlainText(c.Text);
    highlighter.rehighlight();
    const QTextBlock block = document.findBlockByNumber(c.Line);
    TKind kind = TKind::Plain;
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      if (range.start <= c.Column && c.Column < range.start + range.length)
        kind = highlighter.KindOf(range.format);
    }
    QVERIFY2(kind == c.Kind, qPrintable(QString(c.Text) + " @" + QString::number(c.Column)));
  }
}

// A generated project of a thousand units opens as a tree of units with
// their forms and a single tab; a binary form among them opens as text.
void TGuiTest::LargeProject() {
  const fs::path project = testkit::WriteGeneratedProject(FFolder.parent_path() / "large", 1000);
  QVERIFY(FSession->OpenProject(project.string()));
  TMainWindow& window = FSession->Window();
  QTreeWidgetItem& root = *window.ProjectTree().topLevelItem(0);
  QCOMPARE(root.childCount(), 1000);
  QCOMPARE(ChildNames(*root.child(999)), QStringList("Unit999.dfm"));
  QCOMPARE(window.SourceTabs().count(), 1);
  TCodeEditor* form = window.OpenSource((project.parent_path() / "Unit3.dfm").string());
  QVERIFY(form != nullptr);
  QVERIFY(form->toPlainText().startsWith("object Form3: TForm3"));
}

// A whole replace into the open project: the wizard, the warning, the
// progress (Cancel disabled during the copy back), the results window with
// its counts and its log button; the units and forms are converted and
// their open tabs show the new text.
void TGuiTest::ReplaceRun() {
  const std::string originalForm = ReadBytes(FFolder / "DataMod.dfm");
  TMainWindow& window = FSession->Window();
  for (const char* name : {"DataMod.dfm", "DataMod.pas", "Main.pas", "Forms/Orders.pas"})
    QVERIFY(window.OpenSource(Unit(name)) != nullptr);
  std::vector<std::string> opened;
  FSession->User().SetDocumentOpener([&](const std::string& file) { opened.push_back(file); });
  TProgressGate gate(CopyBackPhase, -1);
  FSession->User().SetProgressHook(gate.Hook());
  FScript->Queue([](QDialog& dialog) {
    CheckWizardWidgets(dialog);
    StepToProjectSummary(dialog,
                         [](QDialog& options) { QVERIFY(ClickControl(options, "chViewLog")); });
    QVERIFY(TextOf(dialog, "lSummary").startsWith("Mode: Replace BDE components\n\n"));
    QVERIFY(TextOf(dialog, "lSummary").contains("Units list:\nDataMod.pas\nMain.pas\nOrders.pas"));
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue([](QDialog& dialog) {
    QCOMPARE(dialog.size(), QSize(302, 143));
    QCOMPARE(TextOf(dialog, "lblNote"), QString("Project forms will be hidden."));
    auto* icon = dialog.findChild<QLabel*>("Image1");
    QCOMPARE(icon->size(), QSize(30, 30));
    QVERIFY(!icon->pixmap().isNull());
    QVERIFY(dialog.findChild<QPushButton*>("OKBtn")->isDefault());
    AnswerWarningYes("Current project will be saved. Continue?")(dialog);
  });
  FScript->Queue(WatchProgress([&gate](QDialog& dialog) {
    QTRY_VERIFY_WITH_TIMEOUT(gate.Reached(), RunTimeout);
    QTRY_COMPARE(TextOf(dialog, "lblPhase"), QString(CopyBackPhase));
    auto* cancel = dialog.findChild<QPushButton*>("btCancel");
    QVERIFY(!cancel->isEnabled());
    QCOMPARE(cancel->toolTip(), QString(NoCancelTip));
    QCOMPARE(TextOf(dialog, "lblCount"), QString("File 6 of 6"));
    gate.Release();
  }));
  FScript->Queue(ReadResults([&opened, this](QDialog& dialog) {
    QCOMPARE(TextOf(dialog, "lblOutcome"), QString("Replace procedure was performed sucessfully."));
    QCOMPARE(TextOf(dialog, "lblFilesChanged"), QString("Files changed: 6"));
    QVERIFY(TextOf(dialog, "lblConverted").startsWith("Objects converted: "));
    QVERIFY(TextOf(dialog, "lblConverted") != "Objects converted: 0");
    QVERIFY(dialog.findChild<QWidget*>("lbFollowUp")->isVisible());  // the example leaves some
    // "View log" opened it once at the end of the run, from the run's thread.
    const std::vector<std::string> log = {(FFolder / "Wiz_Log.txt").string()};
    QCOMPARE(opened, log);
    opened.clear();
    QVERIFY(ClickControl(dialog, "btOpenLog"));
    QCOMPARE(opened, log);
    QVERIFY(dialog.findChild<QPushButton*>("btClose")->isDefault());
    // Save Report... writes the run's page where the save dialog says.
    QVERIFY(ClickControl(dialog, "btSaveReport"));
    QVERIFY(ReadBytes(FFolder / "migration-report.html").find("id=\"filesChanged\">6<") !=
            std::string::npos);
  }));
  FScript->Queue([](QDialog& dialog) {
    auto* picker = qobject_cast<QFileDialog*>(&dialog);
    QVERIFY2(picker != nullptr, "the report's save dialog");
    QCOMPARE(picker->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(picker->nameFilters().contains("HTML pages (*.html)"));
    static_cast<QDialog*>(picker)->accept();  // the name offered
  });
  TriggerWizard();

  const std::string unit = ReadBytes(FFolder / "DataMod.pas");
  QVERIFY(unit.find("qryCustomers: TVRXQuery;") != std::string::npos);
  QVERIFY(ReadBytes(FFolder / "DataMod.dfm") != originalForm);
  QVERIFY(fs::exists(FFolder / "RBackup" / "RExpert.reu"));
  QVERIFY(fs::exists(FFolder / "Wiz_Log.txt"));
  QVERIFY(QApplication::overrideCursor() == nullptr);
  QVERIFY(window.SourceEditor(Unit("DataMod.pas"))->toPlainText().contains("TVRXQuery"));
  QVERIFY(window.SourceEditor(Unit("DataMod.dfm"))->toPlainText().contains("TVRXQuery"));
  // The forms' units were brought to the front before the job, the last one stays.
  QCOMPARE(window.SourceTabs().currentWidget(), window.SourceEditor(Unit("Forms/Orders.pas")));
}

// Cancel while the files are converted: the window keeps painting, the run
// stops before the copy back, says so, and every original is untouched.
void TGuiTest::ProgressCancel() {
  TProgressGate gate(std::string(), 2);
  FSession->User().SetProgressHook(gate.Hook());
  TPaintCounter paints(*FSession->Window().ProjectTree().viewport());
  FScript->Queue([](QDialog& dialog) {
    StepToProjectSummary(dialog);
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue(AnswerWarningYes("Current project will be saved. Continue?"));
  FScript->Queue(WatchProgress([&](QDialog& dialog) {
    QTRY_VERIFY_WITH_TIMEOUT(gate.Reached(), RunTimeout);
    QTRY_VERIFY(TextOf(dialog, "lblCount").startsWith("File 3 of "));
    QCOMPARE(TextOf(dialog, "lblPhase"), QString(ConvertingPhase));
    QVERIFY(TextOf(dialog, "lblFile").endsWith(".pas"));
    const int before = paints.Count;
    FSession->Window().ProjectTree().viewport()->update();
    QTRY_VERIFY(paints.Count > before);
    auto* cancel = dialog.findChild<QPushButton*>("btCancel");
    QCOMPARE(cancel->toolTip(), QString(CancelTip));
    QVERIFY(ClickControl(dialog, "btCancel"));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(dialog.isVisible());
    gate.Release();
  }));
  FScript->Queue(ExpectMessage(CancelledText, QMessageBox::Information));
  TriggerWizard();
  ExpectOriginals();
}

// A restore from the undo file the replace left, chosen with the picker:
// the originals come back and the project is open again.
void TGuiTest::RestoreRun() {
  RunReplace();
  const fs::path undoFile = FFolder / "RBackup" / "RExpert.reu";
  FScript->Queue([undoFile](QDialog& dialog) {
    QVERIFY(ClickControl(dialog, "rbModeRestore"));
    QCOMPARE(dialog.windowTitle(), QString("ZYNTRA Migration Wizard - Step 1 of 3"));
    QVERIFY(ClickControl(dialog, "actNext"));
    QCOMPARE(PageOf(dialog), QString("Step2RestoreSheet"));
    QCOMPARE(TextOf(dialog, "edUndoFile"), ToQString(undoFile.string()));
    QVERIFY(ClickControl(dialog, "btRestoreBrowse"));
    QCOMPARE(TextOf(dialog, "edUndoFile"), ToQString(undoFile.string()));
    QVERIFY(ClickControl(dialog, "actNext"));
    QCOMPARE(PageOf(dialog), QString("FinalStepSheet"));
    QVERIFY(TextOf(dialog, "lSummary").contains("Restore original files from backup"));
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue([undoFile](QDialog& dialog) {
    auto* picker = qobject_cast<QFileDialog*>(&dialog);
    QVERIFY2(picker != nullptr, "the undo file picker");
    QVERIFY(picker->nameFilters().contains("Undo files (*.reu)"));
    picker->selectFile(ToQString(undoFile.string()));
    static_cast<QDialog*>(picker)->accept();  // the picker's own accept
  });
  FScript->Queue(AnswerWarningYes("Old files will be restored from backup. Continue?"));
  FScript->Queue(ExpectMessage("Files were succefully restored.", QMessageBox::Information));
  TriggerWizard();

  const fs::path example = fs::path(MIGWIZARD_SOURCE_DIR) / "examples" / "bde-app";
  QCOMPARE(ReadBytes(FFolder / "DataMod.pas"), ReadBytes(example / "DataMod.pas"));
  QCOMPARE(ReadBytes(FFolder / "DataMod.dfm"), ReadBytes(example / "DataMod.dfm"));
  TMainWindow& window = FSession->Window();
  QCOMPARE(window.ProjectTree().topLevelItem(0)->childCount(), 3);
  QVERIFY(!window.OpenSource(Unit("DataMod.pas"))->toPlainText().contains("TVRXQuery"));
}

// An exception of the job reaches the host's handler, which shows it; the
// originals are left alone.
void TGuiTest::JobFailure() {
  std::ofstream(FFolder / "RBackup") << "a file where the backup folder should be";
  const std::string unit = ReadBytes(FFolder / "DataMod.pas");
  FScript->Queue([](QDialog& dialog) {
    StepToProjectSummary(dialog);
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue(AnswerWarningYes("Current project will be saved. Continue?"));
  FScript->Queue(WatchProgress());
  FScript->Queue([](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    QVERIFY2(box != nullptr, "a message box");
    QVERIFY2(box->text().startsWith("Cannot create the backup folder"), qPrintable(box->text()));
    QCOMPARE(box->windowTitle(), QString(HostTitle));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  TriggerWizard();
  QCOMPARE(ReadBytes(FFolder / "DataMod.pas"), unit);
  QVERIFY(QApplication::overrideCursor() == nullptr);
}

// Escape closes the wizard: nothing runs, nothing is remembered.
void TGuiTest::Cancel() {
  FScript->Queue([](QDialog& dialog) {
    QVERIFY(ClickControl(dialog, "actNext"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  TriggerWizard();
  QCOMPARE(ReadBytes(FFolder / "DataMod.pas"),
           ReadBytes(fs::path(MIGWIZARD_SOURCE_DIR) / "examples" / "bde-app" / "DataMod.pas"));
  QVERIFY(!fs::exists(FFolder / "RBackup"));
  QVERIFY(!fs::exists(FFolder.parent_path() / "config" / "settings.ini"));
}

// The wizard by keyboard alone: on every page the Alt letters are unique;
// Alt+N and Alt+K move on and back, Enter presses Next from any control,
// Finish takes the focus on the summary, and Alt+A cancels.
void TGuiTest::KeyboardWizard() {
  FScript->Queue([](QDialog& dialog) {
    dialog.activateWindow();
    QTRY_VERIFY(dialog.isActiveWindow());
    const auto uniqueLetters = [&dialog] {
      QStringList letters = AltLetters(dialog);
      const qsizetype all = letters.size();
      QVERIFY2(letters.removeDuplicates() == 0, qPrintable(letters.join(' ')));
      QVERIFY(all >= 4);
    };
    uniqueLetters();
    QVERIFY(dialog.findChild<QPushButton*>("actNext")->isDefault());
    // A button's Alt letter presses it as a short animated click.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(PageOf(dialog), QString("Step2ReplaceSheet"));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(PageOf(dialog), QString("Step1Sheet"));
    for (const char* page :
         {"Step2ReplaceSheet", "Step3ProjSheet", "Step4Sheet", "FinalStepSheet"}) {
      QTest::keyClick(FocusFirstControl(dialog), Qt::Key_Return);
      QCOMPARE(PageOf(dialog), QString(page));
      uniqueLetters();
    }
    QCOMPARE(dialog.focusWidget(), dialog.findChild<QWidget*>("actFinish"));
    QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!dialog.isVisible());
  });
  TriggerWizard();
  QVERIFY(!fs::exists(FFolder / "RBackup"));
}

// A target folder that does not exist: the message, and the page stays with
// the focus on the folder box; the folder browser then picks one that does.
void TGuiTest::MissingTargetFolder() {
  const QString missing = ToQString((FFolder / "NoSuchFolder").string());
  const QString folder = ToQString((FFolder / "Forms").string());
  FScript->Queue([missing, folder](QDialog& dialog) {
    QVERIFY(ClickControl(dialog, "actNext"));
    QVERIFY(ClickControl(dialog, "rbDestFolder"));
    QVERIFY(ClickControl(dialog, "actNext"));
    QCOMPARE(PageOf(dialog), QString("Step3DirSheet"));
    QVERIFY(TypeText(dialog, "cbDirectory", QString()));
    QVERIFY(!IsEnabled(dialog, "actNext"));
    QVERIFY(TypeText(dialog, "cbDirectory", missing));
    QVERIFY(IsEnabled(dialog, "actNext"));
    QVERIFY(ClickControl(dialog, "chSubDirs"));
    QVERIFY(dialog.findChild<QCheckBox*>("chSubDirs")->isChecked());
    QVERIFY(ClickControl(dialog, "actNext"));
    QCOMPARE(PageOf(dialog), QString("Step3DirSheet"));
    QCOMPARE(dialog.focusWidget(), dialog.findChild<QWidget*>("cbDirectory"));
    QVERIFY(ClickControl(dialog, "btBrowseFolder"));
    QCOMPARE(TextOf(dialog, "cbDirectory"), folder);
    QVERIFY(ClickControl(dialog, "actNext"));
    QCOMPARE(PageOf(dialog), QString("Step4Sheet"));
    QVERIFY(ClickControl(dialog, "btCancel"));
  });
  FScript->Queue(
      ExpectMessage("Target directory \"" + missing + "\" does not exist.", QMessageBox::Warning));
  FScript->Queue([folder](QDialog& dialog) {
    auto* browser = qobject_cast<QFileDialog*>(&dialog);
    QVERIFY2(browser != nullptr, "the folder browser");
    QCOMPARE(browser->windowTitle(), QString("Select directory"));
    QCOMPARE(browser->fileMode(), QFileDialog::Directory);
    browser->selectFile(folder);
    static_cast<QDialog*>(browser)->accept();
  });
  TriggerWizard();
}

// The options page's boxes follow "Make backup" and "Write log"; Back,
// Next and Finish follow the page.
void TGuiTest::EnablingRules() {
  FScript->Queue([](QDialog& dialog) {
    QVERIFY(!IsEnabled(dialog, "actBack"));
    QVERIFY(!IsEnabled(dialog, "actFinish"));
    QVERIFY(ClickControl(dialog, "actNext"));
    QVERIFY(ClickControl(dialog, "actNext"));
    QVERIFY(ClickControl(dialog, "actNext"));
    QCOMPARE(PageOf(dialog), QString("Step4Sheet"));
    for (const char* name : {"lBackupFolder", "cbBackupDir", "btBrowseBackFolder"})
      QVERIFY2(IsEnabled(dialog, name), name);
    QVERIFY(ClickControl(dialog, "chMakeBackup"));
    for (const char* name : {"lBackupFolder", "cbBackupDir", "btBrowseBackFolder"})
      QVERIFY2(!IsEnabled(dialog, name), name);
    QVERIFY(ClickControl(dialog, "chMakeBackup"));
    QVERIFY(IsEnabled(dialog, "cbBackupDir"));
    QVERIFY(IsEnabled(dialog, "chViewLog") && IsEnabled(dialog, "lblLogNote"));
    QVERIFY(ClickControl(dialog, "chWriteLog"));
    QVERIFY(!IsEnabled(dialog, "chViewLog") && !IsEnabled(dialog, "lblLogNote"));
    QVERIFY(ClickControl(dialog, "chWriteLog"));
    QVERIFY(IsEnabled(dialog, "chViewLog"));
    QVERIFY(IsEnabled(dialog, "actBack"));
    QVERIFY(!IsEnabled(dialog, "actFinish"));
    QVERIFY(ClickControl(dialog, "actNext"));
    QVERIFY(IsEnabled(dialog, "actFinish") && !IsEnabled(dialog, "actNext"));
    QVERIFY(ClickControl(dialog, "btCancel"));
  });
  TriggerWizard();
}

// The warning's No side: Escape answers No, whatever the check box shows.
void TGuiTest::SaveWarningView() {
  TSaveWarnForm form;
  form.Caption = RunTitle;
  FScript->Queue([](QDialog& dialog) {
    QVERIFY(ClickControl(dialog, "chkDontAsk"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  QCOMPARE(FSession->User().ShowModal(form), TModalResult::mrNo);
  QVERIFY(form.chkDontAsk.Checked);
}

QTEST_MAIN(TGuiTest)
// A project whose .dpr names a unit whose file is missing: the units page
// lists it greyed and unchecked, saying "file not found"; Preview and Finish
// convert the other units.
void TGuiTest::MissingUnitFile() {
  fs::remove(FFolder / "Forms" / "Orders.pas");
  fs::remove(FFolder / "Forms" / "Orders.dfm");
  QVERIFY(FSession->OpenProject(Project().string()));
  FScript->Queue([](QDialog& dialog) {
    StepToProjectSummary(dialog, [](QDialog& options) {
      QVERIFY(ClickControl(options, "actBack"));
      auto* list = options.findChild<QListWidget*>("lbModules");
      QCOMPARE(list->count(), 3);
      QListWidgetItem* lost = list->item(2);
      QCOMPARE(lost->text(), QString("Orders.pas (file not found)"));
      QCOMPARE(lost->checkState(), Qt::Unchecked);
      QVERIFY(!(lost->flags() & Qt::ItemIsEnabled));
      QCOMPARE(list->item(0)->checkState(), Qt::Checked);
      QVERIFY(ClickControl(options, "actNext"));
    });
    QVERIFY(TextOf(dialog, "lSummary").contains("left out, file not found:\nOrders.pas"));
    QVERIFY(ClickControl(dialog, "btPreview"));
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue(WatchProgress());
  FScript->Queue([](QDialog& dialog) {
    auto* files = dialog.findChild<QListWidget*>("lbFiles");
    QVERIFY2(files != nullptr, "the preview");
    QCOMPARE(files->count(), 4);
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  FScript->Queue(AnswerWarningYes("Current project will be saved. Continue?"));
  FScript->Queue(WatchProgress());
  FScript->Queue(ReadResults());
  TriggerWizard();
  QVERIFY(ReadBytes(FFolder / "Main.pas").find("TVRXQuery") != std::string::npos);
}

// A document the desktop cannot open (no launcher) is shown in a tab of the
// window, and the user is told so, also when the log is viewed after a run;
// the About box gives the version and the
// licence.
void TGuiTest::HostViewerAndAbout() {
  TQtUserInterface& user = FSession->User();
  user.SetDesktopLauncher([](const std::string&) { return false; });
  const std::string log = (FFolder / "Wiz_Log.txt").string();
  const QString shownInTab = "No program of the desktop opens \"" + ToQString(log) +
                             "\"; it is shown in a tab of the main window instead.";
  FScript->Queue([](QDialog& dialog) {
    StepToProjectSummary(dialog,
                         [](QDialog& options) { QVERIFY(ClickControl(options, "chViewLog")); });
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue(AnswerWarningYes("Current project will be saved. Continue?"));
  FScript->Queue(WatchProgress());
  FScript->Queue(ExpectMessage(shownInTab, QMessageBox::Information, HostTitle));
  // Open Log in the results window.
  FScript->Queue(ReadResults([](QDialog& dialog) { QVERIFY(ClickControl(dialog, "btOpenLog")); }));
  FScript->Queue(ExpectMessage(shownInTab, QMessageBox::Information, HostTitle));
  TriggerWizard();
  TCodeEditor* shown = FSession->Window().SourceEditor(log);
  QVERIFY(shown != nullptr);
  QCOMPARE(FSession->Window().SourceTabs().currentWidget(), shown);
  const std::string gone = (FFolder / "gone.txt").string();
  FScript->Queue(
      ExpectMessage("Cannot open \"" + ToQString(gone) + "\": no program of the desktop opens it.",
                    QMessageBox::Warning, HostTitle));
  user.OpenDocument(gone);

  FScript->Queue([](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    QVERIFY2(box != nullptr, "the About box");
    QVERIFY2(box->text().startsWith("migwizard " MIGWIZARD_VERSION "\n"), qPrintable(box->text()));
    QVERIFY2(box->text().contains("MIT licence"), qPrintable(box->text()));
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  FSession->Window().Menu().FindByCaptions({"Help", "About..."})->Action().trigger();
}

#include "GuiTest.moc"
