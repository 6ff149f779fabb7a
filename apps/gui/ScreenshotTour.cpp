// migwizard-gui-tour PROJECT.dpr FOLDER: walks through the host window and
// the wizard on PROJECT and saves a picture of each stop into FOLDER: the
// main window with its project tree and tabs, the ZYNTRA menu open, every
// page of the wizard, the preview of the run and the save warning (declined
// the first time); then
// it converts PROJECT, with pictures of the progress dialog and the results
// window, then shows the restore summary of that conversion (cancelled) and
// the About box. Give it a copy. It wants a real display (scripts/screenshots runs
// it under xvfb-run).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "GuiSession.h"
#include "ModalScript.h"
#include "ProgressGate.h"
#include "QtText.h"
#include "WidgetDriver.h"
#include "WizardLibraryPath.h"
#include "wizard/JobProgress.h"

namespace migwizard {

namespace {

QString GOutputFolder;
int GFailures = 0;

void Save(const QPixmap& picture, const QString& name) {
  const QString path = QDir(GOutputFolder).filePath(name + ".png");
  if (!picture.save(path)) {
    std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    ++GFailures;
    return;
  }
  std::printf("%s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
  std::fflush(stdout);
}

void Expect(bool done, const char* what) {
  if (done)
    return;
  std::fprintf(stderr, "tour: could not %s\n", what);
  ++GFailures;
}

void Wait(int milliseconds) {
  QTest::qWait(milliseconds);
}

// The page of the wizard on show, by its name.
QString PageName(QDialog& dialog) {
  auto* pages = dialog.findChild<QStackedWidget*>("PageControl1");
  return pages ? pages->currentWidget()->objectName() : QString();
}

void Shoot(QDialog& dialog, const QString& name) {
  Wait(50);
  Save(dialog.grab(), name);
}

// Checks a box unless it is checked already (the settings may have it so).
void Check(QDialog& dialog, const char* name) {
  auto* box = dialog.findChild<QAbstractButton*>(name);
  if (box != nullptr && !box->isChecked())
    Expect(ClickControl(dialog, name), "check a box");
  Expect(box != nullptr && box->isChecked(), "see a box checked");
}

void Next(QDialog& dialog) {
  Expect(ClickControl(dialog, "actNext"), "press Next");
}

void Back(QDialog& dialog, int times) {
  for (int i = 0; i < times; ++i)
    Expect(ClickControl(dialog, "actBack"), "press Back");
}

// The replace pages for the open project, then back to the destination page.
void TourProjectPages(QDialog& dialog) {
  Shoot(dialog, "wizard-1-mode");
  Next(dialog);
  Shoot(dialog, "wizard-2-location");
  Expect(ClickControl(dialog, "rbDestProject"), "choose the project");
  Next(dialog);
  Shoot(dialog, "wizard-3-units");
  Next(dialog);
  Shoot(dialog, "wizard-4-options");
  Next(dialog);
  Shoot(dialog, "wizard-5-summary");
  Expect(ClickControl(dialog, "btPreview"), "press Preview");
  Back(dialog, 3);
}

// The preview's dry run: waits for it to end.
void WaitForDryRun(QDialog& dialog) {
  Expect(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 60000), "end the dry run");
}

// The preview window on a unit's diff.
void ShootPreview(QDialog& dialog) {
  auto* files = dialog.findChild<QListWidget*>("lbFiles");
  const QList<QListWidgetItem*> main =
      files ? files->findItems("Main.pas", Qt::MatchExactly) : QList<QListWidgetItem*>();
  Expect(!main.isEmpty(), "find a unit in the preview");
  if (!main.isEmpty())
    files->setCurrentItem(main.front());
  Shoot(dialog, "preview");
  Expect(ClickControl(dialog, "btClose"), "close the preview");
}

void TourFolderAndRestorePages(QDialog& dialog, const QString& folder) {
  Expect(ClickControl(dialog, "rbDestFolder"), "choose a folder");
  Next(dialog);
  Expect(TypeText(dialog, "cbDirectory", folder), "type the folder");
  Check(dialog, "chSubDirs");
  Shoot(dialog, "wizard-3-folder");
  Back(dialog, 2);
  Expect(ClickControl(dialog, "rbModeRestore"), "choose restore");
  Next(dialog);
  Expect(TypeText(dialog, "edUndoFile", QDir(folder).filePath("RBackup/RExpert.reu")),
         "type the undo file");
  Shoot(dialog, "wizard-2-restore");
  Back(dialog, 1);
}

// Replace in the project up to Finish, which brings up the save warning.
void FinishProjectReplace(QDialog& dialog) {
  Expect(ClickControl(dialog, "rbModeReplace"), "choose replace");
  Next(dialog);
  Expect(ClickControl(dialog, "rbDestProject"), "choose the project");
  for (int i = 0; i < 3; ++i)
    Next(dialog);
  Expect(PageName(dialog) == "FinalStepSheet", "reach the summary");
  Expect(ClickControl(dialog, "actFinish"), "press Finish");
}

void ShootMenu(TGuiSession& session) {
  TMainWindow& window = session.Window();
  TQtMenuItem* product = window.Menu().FindByCaptions({"ZYNTRA"});
  Expect(product != nullptr, "find the ZYNTRA menu");
  if (product == nullptr)
    return;
  window.menuBar()->setActiveAction(&product->Action());
  Wait(400);
  const QRect area = window.frameGeometry();
  Save(window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()),
       "main-window-zyntra-menu");
  product->SubMenu().hide();
  Wait(100);
}

void ShootMainWindow(TGuiSession& session, const QString& project) {
  TMainWindow& window = session.Window();
  window.move(0, 0);
  window.show();
  Expect(session.OpenProject(FromQString(project)), "open the project");
  window.ProjectTree().expandAll();
  const std::string folder = FromQString(QFileInfo(project).absolutePath());
  Expect(window.OpenSource(folder + "/DataMod.dfm") != nullptr, "open a binary form");
  Expect(window.OpenSource(folder + "/DataMod.pas") != nullptr, "open a unit");
  Wait(300);
  Save(window.grab(), "main-window");
  ShootMenu(session);
}

// ZYNTRA > Migration Wizard, every page, then the warning, answered No.
void ShootDialogs(TGuiSession& session, const QString& folder) {
  TModalScript script(session.User());
  script.Queue([&](QDialog& dialog) {
    TourProjectPages(dialog);
    TourFolderAndRestorePages(dialog, folder);
    FinishProjectReplace(dialog);
  });
  script.Queue(WaitForDryRun);
  script.Queue(ShootPreview);
  script.Queue([](QDialog& dialog) {
    Shoot(dialog, "save-warning");
    Expect(ClickControl(dialog, "CancelBtn"), "answer No");
  });
  TQtMenuItem* item = session.Window().Menu().FindByCaptions({"ZYNTRA", "Migration Wizard"});
  Expect(item != nullptr, "find the wizard's item");
  if (item != nullptr)
    item->Action().trigger();
  for (const std::string& problem : script.Problems())
    Expect(false, problem.c_str());
}

// Chooses a menu item; the script answers the dialogs it brings up.
void RunMenuItem(TGuiSession& session, TModalScript& script,
                 const std::vector<std::string>& captions) {
  TQtMenuItem* item = session.Window().Menu().FindByCaptions(captions);
  Expect(item != nullptr, "find a menu item");
  if (item != nullptr)
    item->Action().trigger();
  for (const std::string& problem : script.Problems())
    Expect(false, problem.c_str());
}

// ZYNTRA > Migration Wizard again, this time converting the project: the
// progress dialog is held on the third file for its picture, then the
// results window.
void ShootConversion(TGuiSession& session) {
  TProgressGate gate(std::string(), 2);
  session.User().SetProgressHook(gate.Hook());
  TModalScript script(session.User());
  script.Queue(FinishProjectReplace);
  script.Queue([](QDialog& dialog) { Expect(ClickControl(dialog, "OKBtn"), "answer Yes"); });
  script.Queue([&gate](QDialog& dialog) {
    Expect(QTest::qWaitFor([&gate] { return gate.Reached(); }, 60000), "hold the conversion");
    Wait(200);
    Shoot(dialog, "progress");
    gate.Release();
    Expect(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 60000), "end the run");
  });
  script.Queue([](QDialog& dialog) {
    Shoot(dialog, "results");
    Expect(ClickControl(dialog, "btClose"), "close the results");
  });
  RunMenuItem(session, script, {"ZYNTRA", "Migration Wizard"});
  session.User().SetProgressHook(nullptr);
}

// The "Migration checklist" panel the run left open below the editor: one
// item ticked, then an item opened in the source view at its line.
void ShootChecklist(TGuiSession& session) {
  TMainWindow& window = session.Window();
  Expect(window.Checklist().isVisible(), "show the checklist after the run");
  QTreeWidget& items = window.Checklist().Items();
  QTreeWidgetItem* first = items.topLevelItemCount() > 0 ? items.topLevelItem(0) : nullptr;
  Expect(first != nullptr && first->childCount() > 0, "list the checklist's items");
  if (first != nullptr && first->childCount() > 0) {
    first->child(0)->setCheckState(0, Qt::Checked);
    QApplication::processEvents();
    QTreeWidgetItem* next = items.topLevelItem(std::min(2, items.topLevelItemCount() - 1));
    if (next != nullptr && next->childCount() > 0) {
      items.setCurrentItem(next->child(0));
      emit items.itemActivated(next->child(0), 0);
    }
    items.scrollToTop();
  }
  Wait(200);
  Save(window.grab(), "checklist-panel");
}

// ZYNTRA > Migration Wizard once more, on restore: the summary page of the
// undo file the conversion left; then Cancel.
void ShootRestoreSummary(TGuiSession& session, const QString& folder) {
  TModalScript script(session.User());
  script.Queue([&folder](QDialog& dialog) {
    Expect(ClickControl(dialog, "rbModeRestore"), "choose restore");
    Next(dialog);
    Expect(TypeText(dialog, "edUndoFile", QDir(folder).filePath("RBackup/RExpert.reu")),
           "type the undo file");
    Next(dialog);
    Expect(PageName(dialog) == "FinalStepSheet", "reach the restore summary");
    Shoot(dialog, "wizard-3-restore-summary");
    Expect(ClickControl(dialog, "btCancel"), "cancel the restore");
  });
  RunMenuItem(session, script, {"ZYNTRA", "Migration Wizard"});
}

// Help > About..., with the version and the licence.
void ShootAbout(TGuiSession& session) {
  TModalScript script(session.User());
  script.Queue([](QDialog& dialog) {
    Shoot(dialog, "about");
    dialog.accept();
  });
  RunMenuItem(session, script, {"Help", "About..."});
}

int RunTour(const QString& project) {
  TGuiSession session;
  session.LoadPlugin(FindWizardLibrary(FromQString(QApplication::applicationDirPath())));
  ShootMainWindow(session, project);
  ShootDialogs(session, QFileInfo(project).absolutePath());
  ShootConversion(session);
  ShootChecklist(session);
  ShootRestoreSummary(session, QFileInfo(project).absolutePath());
  ShootAbout(session);
  return GFailures == 0 ? 0 : 1;
}

}  // namespace

}  // namespace migwizard

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
  if (argc != 3) {
    std::fprintf(stderr, "usage: migwizard-gui-tour PROJECT.dpr FOLDER\n");
    return 2;
  }
  migwizard::GOutputFolder = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(migwizard::GOutputFolder);
  return migwizard::RunTour(QString::fromLocal8Bit(argv[1]));
}
