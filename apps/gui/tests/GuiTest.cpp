// The window host with the real wizard library loaded, driven as a user
// drives it: menu items triggered, the wizard's and the warning's real
// controls clicked and typed into (found by their object names), message
// boxes and file pickers answered through the user interface's modal hook.
#include <QComboBox>
#include <QFileDialog>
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
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "GuiSession.h"
#include "ModalScript.h"
#include "QtText.h"
#include "SaveWarnView.h"
#include "WidgetDriver.h"
#include "WizardView.h"

namespace fs = std::filesystem;
using namespace migwizard;

namespace {

const char* const OptionsCaption = "BDE/IBX Migration Wizard";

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
                                  const QString& title = OptionsCaption) {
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
    QCOMPARE(dialog.windowTitle(), QString(OptionsCaption));
    QCOMPARE(TextOf(dialog, "lblWarn"), question);
    QVERIFY(ClickControl(dialog, "OKBtn"));
  };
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
  QCOMPARE(dialog.findChild<QAbstractButton*>("actBack")->text(), QString("< Back"));
  QCOMPARE(dialog.findChild<QAbstractButton*>("rbModeReplaceIBX")->text(),
           QString("Replace &IBX components"));
}

}  // namespace

class TGuiTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void hostWindow();
  void replaceRun();
  void restoreRun();
  void jobFailure();
  void cancel();
  void missingTargetFolder();
  void enablingRules();
  void saveWarningView();

 private:
  fs::path Project() const { return FFolder / "OrderDesk.dpr"; }
  std::string Unit(const char* name) const { return (FFolder / name).string(); }
  void TriggerWizard();
  void RunReplace();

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
  FScript->Queue(
      ExpectMessage("Replace procedure was performed sucessfully.", QMessageBox::Information));
  TriggerWizard();
}

// The ZYNTRA menu sits just before Help and goes with the library; the
// project's modules are listed and shown; File closes and opens projects; a
// library that cannot be loaded is reported and the host goes on without it.
void TGuiTest::hostWindow() {
  TMainWindow& window = FSession->Window();
  QStringList menus;
  for (QAction* action : window.menuBar()->actions())
    menus << action->text();
  QCOMPARE(menus, QStringList({"&File", "ZYNTRA", "&Help"}));
  QVERIFY(window.Menu().FindByCaptions({"ZYNTRA", "Migration Wizard"}) != nullptr);
  QCOMPARE(window.ModuleList().count(), 4);
  QCOMPARE(window.ModuleList().item(0)->text(), QString("OrderDesk.dpr"));
  QCOMPARE(window.SourceTabs().count(), 4);
  QVERIFY(window.SourceEditor(Unit("Forms/Orders.pas"))->isReadOnly());

  window.Menu().FindByCaptions({"File", "Close Project"})->Action().trigger();
  QCOMPARE(window.ModuleList().count(), 0);
  QCOMPARE(window.SourceTabs().count(), 0);
  FScript->Queue([this](QDialog& dialog) {
    auto* picker = qobject_cast<QFileDialog*>(&dialog);
    QVERIFY2(picker != nullptr, "the file picker");
    picker->selectFile(ToQString(Project().string()));
    static_cast<QDialog*>(picker)->accept();  // the picker's own accept
  });
  window.Menu().FindByCaptions({"File", "Open Project..."})->Action().trigger();
  QCOMPARE(window.ModuleList().count(), 4);

  FSession->UnloadPlugin();
  QCOMPARE(window.menuBar()->actions().size(), 2);
  FScript->Queue([](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    QVERIFY2(box != nullptr, "a message box");
    QVERIFY2(box->text().startsWith("Cannot load the wizard library"), qPrintable(box->text()));
    QCOMPARE(box->windowTitle(), QString(HostTitle));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  FSession->LoadPlugin((FFolder / "no-such-library.so").string());
  QVERIFY(!FSession->PluginLoaded());
  QCOMPARE(window.menuBar()->actions().size(), 2);
}

// A whole replace into the open project: the wizard, the warning, the job,
// the success message; the units and forms are converted, their tabs show
// the new text, and the log opens in its program.
void TGuiTest::replaceRun() {
  const std::string originalForm = ReadBytes(FFolder / "DataMod.dfm");
  std::vector<std::string> opened;
  FSession->User().SetDocumentOpener([&](const std::string& file) { opened.push_back(file); });
  FScript->Queue([](QDialog& dialog) {
    CheckWizardWidgets(dialog);
    StepToProjectSummary(dialog,
                         [](QDialog& options) { QVERIFY(ClickControl(options, "chViewLog")); });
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
  FScript->Queue(
      ExpectMessage("Replace procedure was performed sucessfully.", QMessageBox::Information));
  TriggerWizard();

  const std::string unit = ReadBytes(FFolder / "DataMod.pas");
  QVERIFY(unit.find("qryCustomers: TVRXQuery;") != std::string::npos);
  QVERIFY(ReadBytes(FFolder / "DataMod.dfm") != originalForm);
  QVERIFY(fs::exists(FFolder / "RBackup" / "RExpert.reu"));
  QVERIFY(fs::exists(FFolder / "Wiz_Log.txt"));
  QCOMPARE(opened, std::vector<std::string>({(FFolder / "Wiz_Log.txt").string()}));
  QVERIFY(QApplication::overrideCursor() == nullptr);
  TMainWindow& window = FSession->Window();
  QVERIFY(window.SourceEditor(Unit("DataMod.pas"))->toPlainText().contains("TVRXQuery"));
  // The forms' units were brought to the front before the job, the last one stays.
  QCOMPARE(window.SourceTabs().currentWidget(), window.SourceEditor(Unit("Forms/Orders.pas")));
}

// A restore from the undo file the replace left, chosen with the picker:
// the originals come back and the project is open again.
void TGuiTest::restoreRun() {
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
  QCOMPARE(window.ModuleList().count(), 4);
  QVERIFY(!window.SourceEditor(Unit("DataMod.pas"))->toPlainText().contains("TVRXQuery"));
}

// An exception of the job reaches the host's handler, which shows it; the
// originals are left alone.
void TGuiTest::jobFailure() {
  std::ofstream(FFolder / "RBackup") << "a file where the backup folder should be";
  const std::string unit = ReadBytes(FFolder / "DataMod.pas");
  FScript->Queue([](QDialog& dialog) {
    StepToProjectSummary(dialog);
    QVERIFY(ClickControl(dialog, "actFinish"));
  });
  FScript->Queue(AnswerWarningYes("Current project will be saved. Continue?"));
  FScript->Queue([](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    QVERIFY2(box != nullptr, "a message box");
    QVERIFY2(box->text().startsWith("Failed to create directory."), qPrintable(box->text()));
    QCOMPARE(box->windowTitle(), QString(HostTitle));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  TriggerWizard();
  QCOMPARE(ReadBytes(FFolder / "DataMod.pas"), unit);
  QVERIFY(QApplication::overrideCursor() == nullptr);
}

// Escape closes the wizard: nothing runs, nothing is remembered.
void TGuiTest::cancel() {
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

// A target folder that does not exist: the message, and the page stays with
// the focus on the folder box; the folder browser then picks one that does.
void TGuiTest::missingTargetFolder() {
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
  FScript->Queue(ExpectMessage("Target directory \"" + missing + "\" does not exist.",
                               QMessageBox::Information));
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
void TGuiTest::enablingRules() {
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
void TGuiTest::saveWarningView() {
  TSaveWarnForm form;
  form.Caption = OptionsCaption;
  FScript->Queue([](QDialog& dialog) {
    QVERIFY(ClickControl(dialog, "chkDontAsk"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  QCOMPARE(FSession->User().ShowModal(form), TModalResult::mrNo);
  QVERIFY(form.chkDontAsk.Checked);
}

QTEST_MAIN(TGuiTest)
#include "GuiTest.moc"
