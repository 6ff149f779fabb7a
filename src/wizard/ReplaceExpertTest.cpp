// Whole runs of the migration wizard: the product's library loaded into a
// headless host, its menu item clicked, and the dialogs answered as a user
// would.
#include "wizard/ReplaceExpert.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "engine/ComponentReplacer.h"
#include "engine/WrittenFiles.h"
#include "forms/VRXFormParser.h"
#include "testing/FakeUserInterface.h"
#include "testing/FileTree.h"
#include "testing/PlantedFiles.h"
#include "testing/TempDir.h"
#include "testing/host/HeadlessHost.h"
#include "testing/host/PluginHost.h"
#include "testing/host/WizardScripts.h"
#include "wizard/PreviewForm.h"

namespace migwizard {
namespace {

using testkit::AnswerWarning;
using testkit::DriveWizard;
using testkit::PathBelow;
using testkit::ReadFileBytes;
using testkit::ReadResults;
using testkit::TFileTree;
using testkit::WriteFileBytes;
using TStrings = std::vector<std::string>;

const char* const Section = "BDE/IBX Migration Wizard";
// The title of the wizard and of every box of a run.
const char* const Title = "ZYNTRA Migration Wizard";
const char* const ReplaceDone = "Replace procedure was performed sucessfully.";
// The menu the experts made here go below, as the product describes its own.
const TProductMenu ProductMenu{"VRXProductMenu", "&ZYNTRA", "ZYNTRA &Wizards"};

// The library loaded into a fresh host, with the settings store and the
// test's files in a temporary folder.
struct TWizardRun {
  testkit::TPluginHost Plugin{MIGWIZARD_PLUGIN_PATH};
  testkit::TScriptedUserInterface& User = Plugin.User();
  THeadlessIde& Ide = Plugin.Host().Ide();

  // A copy of a bundled example project; its folder.
  std::string CopyExample(const std::string& name) {
    const std::filesystem::path target = Plugin.Dir().Path() / name;
    testkit::CopyTree(std::filesystem::path(MIGWIZARD_SOURCE_DIR) / "examples" / name, target);
    return target.string();
  }
  TFileTree Tree(const std::string& folder) { return testkit::ReadTree(folder); }
  TStrings Journal() { return User.Journal(); }
  // Whether a run saved its settings (the warnings store theirs on their own).
  bool RunSettingsSaved() { return Plugin.Settings().ValueExists(Section, "ReplaceMode"); }
  void ExpectMessage(const std::string& text, TMessageIcon icon) {
    ASSERT_EQ(User.Messages().size(), 1u);
    EXPECT_EQ(User.Messages()[0].Text, text);
    EXPECT_EQ(User.Messages()[0].Caption, Title);
    EXPECT_EQ(User.Messages()[0].Icon, icon);
  }
};

struct TExpertRun : ::testing::Test, TWizardRun {};

// Next through every page of a replace and Finish.
void FinishReplace(TWizardForm& form) {
  while (form.ActivePage() != TWizardPage::FinalStepSheet) {
    const TWizardPage page = form.ActivePage();
    form.NextStep();
    ASSERT_NE(form.ActivePage(), page) << "the wizard did not move on";
  }
  form.actFinishExecute();
}

TEST_F(TExpertRun, ReplacesInTheOpenProjectAfterTheWarningAndReloadsItsUnits) {
  const std::string app = CopyExample("bde-app");
  // One unit without a form, and one whose extension is in capitals.
  std::string project = ReadFileBytes(PathBelow(app, "OrderDesk.dpr"));
  project.replace(project.find("  DataMod in"), 0, "  Utils in 'Utils.pas',\r\n");
  WriteFileBytes(PathBelow(app, "OrderDesk.dpr"), project);
  WriteFileBytes(PathBelow(app, "Utils.pas"),
                 "unit Utils;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.\r\n");
  // In two steps: Wine ignores a rename that changes only the case.
  std::filesystem::rename(PathBelow(app, "Forms/Orders.pas"), PathBelow(app, "Forms/Orders.tmp"));
  std::filesystem::rename(PathBelow(app, "Forms/Orders.tmp"), PathBelow(app, "Forms/Orders.PAS"));
  ASSERT_TRUE(Ide.OpenProject(PathBelow(app, "OrderDesk.dpr"), true));
  TStrings questions;
  User.QueueDialog(DriveWizard([](TWizardForm& form) {
    EXPECT_TRUE(form.rbDestProject.Checked);
    FinishReplace(form);
  }));
  User.QueueDialog(AnswerWarning(true, false, &questions));
  User.QueueDialog(ReadResults([this, &app](TResultsForm& results) {
    EXPECT_EQ(results.Caption, Title);
    EXPECT_EQ(results.lblOutcome.Caption, ReplaceDone);
    EXPECT_EQ(results.OutcomeIcon, TMessageIcon::miInformation);
    EXPECT_EQ(results.lblFilesChanged.Caption, "Files changed: 6");
    EXPECT_EQ(results.LogPath(), PathBelow(app, "Wiz_Log.txt"));
    EXPECT_TRUE(results.btOpenLog.Enabled);
    User.QueueFile(PathBelow(app, "report.html"));
    results.btSaveReportClick();
  }));

  ASSERT_TRUE(Plugin.ClickWizard());
  EXPECT_EQ(questions, TStrings{"Current project will be saved. Continue?"});
  const TStrings forms{PathBelow(app, "DataMod.pas"), PathBelow(app, "Main.pas"),
                       PathBelow(app, "Forms/Orders.PAS")};
  EXPECT_EQ(Ide.ShownEditors(), forms);
  EXPECT_EQ(Journal(),
            (TStrings{"dialog", "dialog", "busy", "idle", "reload " + PathBelow(app, "Utils.pas"),
                      "reload " + forms[0], "reload " + forms[1], "reload " + forms[2], "dialog",
                      "select save file"}));
  EXPECT_TRUE(User.Messages().empty());
  // The page the results window saved: the run's figures and its diffs.
  const std::string page = ReadFileBytes(PathBelow(app, "report.html"));
  EXPECT_NE(page.find("<dd id=\"filesChanged\">6</dd>"), std::string::npos);
  EXPECT_NE(page.find("<h3>Forms/Orders.PAS</h3>"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"a\">+    qryCustCount: TVRXQuery;</span>"), std::string::npos);
  EXPECT_NE(ReadFileBytes(PathBelow(app, "Main.pas")).find("qryCustCount: TVRXQuery;"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(PathBelow(app, "RBackup/RExpert.reu")));
  const TIniSettings settings = Plugin.Settings();
  EXPECT_TRUE(settings.ReadBool(Section, "ReplaceProjWarn", false));
  EXPECT_EQ(settings.ReadString(Section, "LastUndo", ""), PathBelow(app, "RBackup/RExpert.reu"));
}

TEST_F(TExpertRun, ReplacesIBXComponentsInAFolderWithoutWarningAndRemembersTheRun) {
  const std::string app = CopyExample("ibx-app");
  User.QueueDialog(DriveWizard([&app](TWizardForm& form) {
    EXPECT_FALSE(form.rbDestProject.Enabled);
    form.CheckRadio(*form.ModeRadio(1));
    form.NextStep();
    form.NextStep();
    form.EditText(form.cbDirectory, app);
    form.SetChecked(form.chSubDirs, true);
    FinishReplace(form);
  }));
  User.QueueDialog(ReadResults());

  ASSERT_TRUE(Plugin.ClickWizard());
  EXPECT_EQ(Journal(), (TStrings{"dialog", "busy", "idle", "dialog"}));
  EXPECT_EQ(ReadFileBytes(PathBelow(app, "Forms/Movements.pas")).find("TIBDataSet"),
            std::string::npos);
  EXPECT_NE(ReadFileBytes(PathBelow(app, "DataMod.pas")).find("dbStock: TVRXConnection;"),
            std::string::npos);

  // The next run opens with what this one stored: the restore choice (the
  // IBX choice is not remembered) and the folder.
  User.QueueDialog(DriveWizard([&app](TWizardForm& form) {
    EXPECT_TRUE(form.rbModeRestore.Checked);
    EXPECT_EQ(form.cbDirectory.Text, app);
    EXPECT_TRUE(form.chSubDirs.Checked);
    form.btCancelClick();
  }));
  ASSERT_TRUE(Plugin.ClickWizard());
  EXPECT_EQ(User.PendingScripts(), 0);
}

TEST_F(TExpertRun, CancelRunsNothingAndSavesNothing) {
  const std::string app = CopyExample("bde-app");
  ASSERT_TRUE(Ide.OpenProject(PathBelow(app, "OrderDesk.dpr"), true));
  const TFileTree before = Tree(app);
  User.QueueDialog(DriveWizard([](TWizardForm& form) {
    form.NextStep();
    form.btCancelClick();
  }));

  ASSERT_TRUE(Plugin.ClickWizard());
  EXPECT_EQ(Journal(), TStrings{"dialog"});
  EXPECT_TRUE(Tree(app) == before);
  EXPECT_FALSE(Plugin.SettingsSaved());
}

TEST_F(TExpertRun, AProjectThatCannotBeSavedStopsTheReplaceButTheSettingsAreSaved) {
  const std::string app = CopyExample("bde-app");
  ASSERT_TRUE(Ide.OpenProject(PathBelow(app, "OrderDesk.dpr"), true));
  Ide.SetSaveFails(true);
  const TFileTree before = Tree(app);
  User.QueueDialog(DriveWizard(FinishReplace));
  User.QueueDialog(AnswerWarning(true));

  ASSERT_TRUE(Plugin.ClickWizard());
  ExpectMessage("Cannot start replace process.\nProject was not saved.", TMessageIcon::miError);
  EXPECT_EQ(Journal().size(), 3u);  // the two dialogs and the message: no job
  EXPECT_TRUE(Ide.ShownEditors().empty());
  EXPECT_TRUE(Tree(app) == before);
  EXPECT_TRUE(RunSettingsSaved());
}

TEST_F(TExpertRun, AnExceptionInTheJobReachesTheHostUnsavedAndTheNextRunStartsAfresh) {
  const std::string app = CopyExample("bde-app");
  const TFileTree before = Tree(app);
  User.QueueDialog(DriveWizard([&app](TWizardForm& form) {
    form.NextStep();
    form.NextStep();
    form.EditText(form.cbDirectory, app);
    form.NextStep();
    // A backup folder below a file cannot be created.
    form.EditText(form.cbBackupDir, PathBelow(app, "Main.pas/RBackup"));
    FinishReplace(form);
  }));

  ASSERT_TRUE(Plugin.ClickWizard());
  // The message names the folder and the system's reason.
  ASSERT_EQ(User.Exceptions().size(), 1u);
  const std::string said = User.Exceptions()[0];
  const std::string named =
      "Cannot create the backup folder \"" + PathBelow(app, "Main.pas/RBackup") + "\". ";
  EXPECT_EQ(said.rfind(named, 0), 0u) << said;
  EXPECT_GT(said.size(), named.size()) << "the system's reason";
  EXPECT_TRUE(User.Messages().empty());
  EXPECT_EQ(User.BusyDepth(), 0);
  TFileTree after = Tree(app);
  EXPECT_EQ(after.erase("Wiz_Log.txt"), 1u);
  EXPECT_TRUE(after == before);
  EXPECT_FALSE(RunSettingsSaved());

  auto* expert = dynamic_cast<TCompReplaceExpert*>(Plugin.Wizard());
  ASSERT_NE(expert, nullptr);
  EXPECT_EQ(expert->WizardForm(), nullptr);
  User.QueueDialog(DriveWizard([](TWizardForm& form) { form.btCancelClick(); }));
  ASSERT_TRUE(Plugin.ClickWizard());
  EXPECT_EQ(User.PendingScripts(), 0);
  EXPECT_EQ(User.Exceptions().size(), 1u);
}

// The settings store never stops a run. A store that is a link to a regular
// file is saved through it, the link kept. One that cannot be saved is named
// in a single warning with the reason, though the run saves twice (the
// warning's choice before the job, its own values after it), and the project
// is converted all the same.
TEST(ExpertSettings, AStoreThatCannotBeSavedIsOneWarningAndTheRunGoesOn) {
  namespace fs = std::filesystem;
  struct TCase {
    const char* Name;
    const char* LinkTarget;  // what config/settings.ini links to; null: no link
    const char* Planted;     // "file" or "folder" at the link's target, or ""
    bool ReadOnlyFolder;     // the config folder may not be written
    const char* Reason;      // in the warning; null when the store is saved
  };
  const TCase cases[] = {
      {"link to a regular file", "../dotfiles/settings.ini", "file", false, nullptr},
      {"dangling link", "../dotfiles/missing.ini", "", false, "leads nowhere"},
      {"link to a folder", "../dotfiles", "folder", false, "not a regular file"},
      {"read-only folder", nullptr, "", true, "Permission denied"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWizardRun run;
    const fs::path config = run.Plugin.Dir().Path() / "config";
    const std::string settings = TIniSettings::DefaultFileName();
    fs::create_directories(config.parent_path() / "dotfiles");
    fs::create_directories(config);
    const fs::path target = config / (c.LinkTarget ? c.LinkTarget : "settings.ini");
    if (std::string(c.Planted) == "file")
      WriteFileBytes(target, "[Other]\nKept=1\n");
    if (c.LinkTarget && !testkit::MakeLink(c.LinkTarget, settings))
      GTEST_SKIP() << "symbolic links cannot be made here";
    if (c.ReadOnlyFolder) {
      fs::permissions(config, fs::perms::owner_read | fs::perms::owner_exec);
      if (DefaultFileSystem().CreateFolder((config / "probe").string()) ==
          TCreateFolderResult::crCreated) {
        fs::remove(config / "probe");
        fs::permissions(config, fs::perms::owner_all);
        continue;  // the system lets this user write there anyway (root)
      }
    }
    const std::string app = run.CopyExample("bde-app");
    ASSERT_TRUE(run.Ide.OpenProject(PathBelow(app, "OrderDesk.dpr"), true));
    run.User.QueueDialog(DriveWizard(FinishReplace));
    run.User.QueueDialog(AnswerWarning(true));
    run.User.QueueDialog(ReadResults());

    ASSERT_TRUE(run.Plugin.ClickWizard());
    fs::permissions(config, fs::perms::owner_all);
    EXPECT_NE(ReadFileBytes(PathBelow(app, "Main.pas")).find("qryCustCount: TVRXQuery;"),
              std::string::npos);
    if (c.Reason == nullptr) {
      EXPECT_TRUE(run.User.Messages().empty());
      EXPECT_TRUE(fs::is_symlink(settings));
      const TIniSettings saved(target.string());
      EXPECT_TRUE(saved.ReadBool("Other", "Kept", false));
      EXPECT_TRUE(saved.ValueExists(Section, "ReplaceMode"));
      continue;
    }
    ASSERT_EQ(run.User.Messages().size(), 1u);
    const auto& warning = run.User.Messages()[0];
    EXPECT_EQ(warning.Icon, TMessageIcon::miWarning);
    EXPECT_EQ(warning.Caption, Title);
    EXPECT_NE(warning.Text.find("\"" + settings + "\""), std::string::npos) << warning.Text;
    EXPECT_NE(warning.Text.find(c.Reason), std::string::npos) << warning.Text;
  }
}

// A project whose Main.pas was replaced, with its backup and undo file.
struct TRestoreRun : TWizardRun {
  std::string App = CopyExample("bde-app");
  std::string Project = PathBelow(App, "OrderDesk.dpr");
  std::string Unit = PathBelow(App, "Main.pas");
  std::string Backup = PathBelow(App, "RBackup/Main~.pas");
  std::string UndoFile = PathBelow(App, "RBackup/RExpert.reu");

  TRestoreRun() {
    WriteFileBytes(Backup, "original");
    WriteFileBytes(Unit, "replaced");
    WriteFileBytes(UndoFile, Unit + "=" + Backup + "\r\n");
    SaveWrittenFiles(DefaultFileSystem(), UndoFile, {DescribeWrittenFile(Unit, "replaced")});
  }
  // `dropUndoFile`: the undo file goes after the dialog has checked it.
  void QueueRestore(bool confirm, TStrings* questions = nullptr, bool dropUndoFile = false) {
    User.QueueDialog(DriveWizard([this, dropUndoFile](TWizardForm& form) {
      form.CheckRadio(form.rbModeRestore);
      form.NextStep();
      form.EditText(form.edUndoFile, UndoFile);
      form.NextStep();
      form.actFinishExecute();
      if (dropUndoFile)
        std::filesystem::remove(UndoFile);
    }));
    User.QueueDialog(AnswerWarning(confirm, false, questions));
  }
};

struct TExpertRestore : ::testing::Test, TRestoreRun {};

// Each case in a fresh host, since the library holds one expert per load.
TEST(ExpertRestore, AsksTheDirWarningClosesRestoresAndReopensTheProject) {
  struct TCase {
    const char* Name;
    bool ProjectOpen;
    bool BackupMissing;
    const char* Message;
    TMessageIcon Icon;
  };
  const TCase cases[] = {
      {"restored", true, false, "Files were succefully restored.", TMessageIcon::miInformation},
      {"failed", true, true, "Failed to restore files.", TMessageIcon::miError},
      {"no project", false, false, "Files were succefully restored.", TMessageIcon::miInformation},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRestoreRun run;
    if (c.BackupMissing)
      std::filesystem::remove(run.Backup);
    if (c.ProjectOpen) {
      ASSERT_TRUE(run.Ide.OpenProject(run.Project, true));
    }
    TStrings questions;
    run.QueueRestore(true, &questions);

    ASSERT_TRUE(run.Plugin.ClickWizard());
    EXPECT_EQ(questions, TStrings{"Old files will be restored from backup. Continue?"});
    const std::string reopened = c.ProjectOpen ? run.Project : "";
    // A failure names each file left as it was, with the reason.
    const std::string message = c.Message + (c.BackupMissing ? "\n" + run.Unit + ": its backup \"" +
                                                                   run.Backup + "\" does not exist"
                                                             : std::string());
    EXPECT_EQ(run.Journal(),
              (TStrings{"dialog", "dialog", "message " + message, "open project " + reopened}));
    run.ExpectMessage(message, c.Icon);
    EXPECT_EQ(ReadFileBytes(run.Unit), c.BackupMissing ? "replaced" : "original");
    EXPECT_EQ(run.Ide.ProjectGroup() != nullptr, c.ProjectOpen);
    const TIniSettings settings = run.Plugin.Settings();
    EXPECT_TRUE(settings.ValueExists(Section, "RestoreDirWarn"));
    EXPECT_FALSE(settings.ValueExists(Section, "RestoreProjWarn"));
  }
}

// An undo file without a record (an older version's) is restored only when
// the user, shown every file it names, says so.
TEST(ExpertRestore, AnUndoFileWithoutARecordRestoresOnlyWhenTheUserSaysYes) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    TRestoreRun run;
    std::filesystem::remove(WrittenFilesPath(run.UndoFile));
    run.QueueRestore(true);
    run.User.QueueAnswer(yes);
    ASSERT_TRUE(run.Plugin.ClickWizard());
    const TStrings journal = run.Journal();
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[2].rfind("question The undo file \"" + run.UndoFile + "\" has no record", 0),
              0u);
    EXPECT_NE(journal[2].find(run.Unit + " (from " + run.Backup + ")"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(run.Unit), yes ? "original" : "replaced");
    EXPECT_EQ(run.User.PendingScripts(), 0);
  }
}

TEST_F(TExpertRestore, ADeclinedWarningLeavesTheProjectOpenAndSavesTheSettings) {
  ASSERT_TRUE(Ide.OpenProject(Project, true));
  QueueRestore(false);

  ASSERT_TRUE(Plugin.ClickWizard());
  EXPECT_EQ(Journal(), (TStrings{"dialog", "dialog"}));
  EXPECT_EQ(ReadFileBytes(Unit), "replaced");
  EXPECT_NE(Ide.ProjectGroup(), nullptr);
  EXPECT_TRUE(RunSettingsSaved());
}

TEST(ExpertRestore, AnExceptionInTheRestoreReachesTheHostAndTheProjectIsReopened) {
  TRestoreRun run;
  ASSERT_TRUE(run.Ide.OpenProject(run.Project, true));
  run.QueueRestore(true, nullptr, true);

  ASSERT_TRUE(run.Plugin.ClickWizard());
  ASSERT_EQ(run.User.Exceptions().size(), 1u);
  EXPECT_EQ(run.Journal().back(), "exception " + run.User.Exceptions()[0]);
  EXPECT_NE(run.Ide.ProjectGroup(), nullptr);
  EXPECT_TRUE(run.User.Messages().empty());
  EXPECT_FALSE(run.RunSettingsSaved());
}

// Folder mode up to the summary page, for the folder `app`.
void StepToFolderSummary(TWizardForm& form, const std::string& app) {
  form.NextStep();
  form.CheckRadio(form.rbDestFolder);
  form.NextStep();
  form.EditText(form.cbDirectory, app);
  form.NextStep();
  form.NextStep();
}

// The preview window's script: `read` sees it, then it closes.
testkit::TDialogScript ReadPreview(std::function<void(TPreviewForm&)> read) {
  return [read = std::move(read)](TDialogModel& dialog) {
    auto* preview = dynamic_cast<TPreviewForm*>(&dialog);
    if (preview == nullptr) {
      ADD_FAILURE() << "the dialog shown is not the preview";
      return TModalResult::mrCancel;
    }
    read(*preview);
    preview->btCloseClick();
    return preview->ModalResult();
  };
}

// Preview runs the conversion the summary describes without touching the
// tree and shows each changed file's diff; the run that follows converts
// for real, the same files.
TEST_F(TExpertRun, PreviewsTheRunWithoutTouchingTheTreeAndThenRunsIt) {
  const std::string app = CopyExample("bde-app");
  const TFileTree before = Tree(app);
  TStrings previewed;
  std::string mainDiff;
  User.QueueDialog(DriveWizard([&](TWizardForm& form) {
    StepToFolderSummary(form, app);
    ASSERT_TRUE(form.btPreview.Visible);
    form.btPreviewClick();
    EXPECT_EQ(Tree(app), before);
    form.actFinishExecute();
  }));
  User.QueueDialog(ReadPreview([&](TPreviewForm& preview) {
    previewed = preview.lbFiles.Items;
    const auto main = std::find(previewed.begin(), previewed.end(), "Main.pas");
    preview.lbFilesClick(static_cast<int>(main - previewed.begin()));
    mainDiff = preview.mmDiff.Text;
  }));
  User.QueueDialog(ReadResults([&previewed](TResultsForm& results) {
    EXPECT_EQ(results.lblFilesChanged.Caption,
              "Files changed: " + std::to_string(previewed.size()));
  }));

  ASSERT_TRUE(Plugin.ClickWizard());
  EXPECT_EQ(Journal(), (TStrings{"dialog", "busy", "idle", "dialog", "busy", "idle", "dialog"}));
  EXPECT_EQ(previewed, (TStrings{"DataMod.pas", "Main.pas", "DataMod.dfm", "Main.dfm"}));
  EXPECT_EQ(mainDiff.rfind("--- a/Main.pas\n+++ b/Main.pas\n", 0), 0u) << mainDiff;
  EXPECT_NE(mainDiff.find("\n+    qryCustCount: TVRXQuery;"), std::string::npos) << mainDiff;
  EXPECT_NE(ReadFileBytes(app + "/Main.pas").find("qryCustCount: TVRXQuery;"), std::string::npos);
}

// The user's rule files are read when the run starts: a bad one keeps the
// dialog open with the command line's messages and nothing touched; a good
// one converts the in-house class, and the field is remembered.
TEST_F(TExpertRun, PutsTheUsersRuleFilesInForceOrStopsOnABadOne) {
  const std::string app = (Plugin.Dir().Path() / "app").string();
  testkit::CopyTree(testkit::TestDataPath("rules/in-house/input"), app);
  const TFileTree before = Tree(app);
  const std::string good = testkit::TestDataPath("rules/in-house/in-house.toml");
  const std::string bad = (Plugin.Dir().Path() / "bad.toml").string();
  WriteFileBytes(bad, "[[bde.class]]\nold = 'TMyQuery'\n");
  User.QueueDialog(DriveWizard([&](TWizardForm& form) {
    ASSERT_TRUE(form.edRuleFiles.Visible);
    StepToFolderSummary(form, app);
    form.EditText(form.edRuleFiles, good + " ; " + bad);
    form.actFinishExecute();
    EXPECT_EQ(form.ModalResult(), TModalResult::mrNone);
    EXPECT_EQ(Tree(app), before);
    form.EditText(form.edRuleFiles, good + ";");
    form.actFinishExecute();
  }));
  User.QueueDialog(ReadResults());

  ASSERT_TRUE(Plugin.ClickWizard());
  ExpectMessage(bad + ":1:1: class entry has no \"new\"", TMessageIcon::miError);
  for (const char* file : {"Orders.pas", "Orders.dfm"}) {
    EXPECT_EQ(ReadFileBytes(app + "/" + file),
              ReadFileBytes(testkit::TestDataPath(std::string("rules/in-house/expected/") + file)))
        << file;
  }
  EXPECT_EQ(Plugin.Settings().ReadString(Section, "RuleFiles", ""), good + ";");
}

// A family that the remembered rule files declare is offered from the start
// of the run and converts when chosen; a Finish whose rule files no longer
// declare the chosen family stays in the dialog and says so.
TEST_F(TExpertRun, OffersTheFamiliesTheRememberedRuleFilesDeclare) {
  const std::string app = (Plugin.Dir().Path() / "app").string();
  WriteFileBytes(app + "/Orders.pas",
                 "unit Orders;\r\ninterface\r\nuses MyData;\r\nvar Q: TMyQuery;\r\n"
                 "implementation\r\nend.\r\n");
  const std::string rules = (Plugin.Dir().Path() / "mydata.toml").string();
  WriteFileBytes(rules,
                 "[family.mydata]\nlabel = 'MyData'\nanchor = 'MyData'\nunits = ['MyVRX']\n"
                 "[[family.mydata.class]]\nold = 'TMyQuery'\nnew = 'TVRXQuery'\n");
  TIniSettings settings = TIniSettings::OpenDefault();
  settings.WriteString(Section, "RuleFiles", rules);
  settings.Save();
  User.QueueDialog(DriveWizard([&](TWizardForm& form) {
    TCheckState* mine = form.ModeRadio(2);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Caption, "Replace &MyData components");
    form.CheckRadio(*mine);
    StepToFolderSummary(form, app);
    form.EditText(form.edRuleFiles, "");
    form.actFinishExecute();
    EXPECT_EQ(form.ModalResult(), TModalResult::mrNone);
    form.EditText(form.edRuleFiles, rules);
    form.actFinishExecute();
  }));
  User.QueueDialog(ReadResults());

  ASSERT_TRUE(Plugin.ClickWizard());
  ExpectMessage(
      "The rule files in force do not declare the component family \"MyData\"; choose "
      "another on the first page.",
      TMessageIcon::miError);
  const std::string unit = ReadFileBytes(app + "/Orders.pas");
  EXPECT_NE(unit.find("uses MyData, MyVRX"), std::string::npos) << unit;
  EXPECT_NE(unit.find("var Q: TVRXQuery;"), std::string::npos) << unit;
}

TEST(CompReplaceExpert, AssertsOnAReplacerIndexOutsideItsList) {
  testkit::THeadlessHost host;
  TComponentReplacer replacer(&TVRXFormParser::Create, "DBTables", "");
  TCompReplaceExpert expert(TIDEUtils(&host), &TWizardForm::Create, "&ZYNTRA", ProductMenu,
                            "BDE/IBX", {{"BDE", &replacer}});
  EXPECT_EQ(&expert.GetReplacer(0), &replacer);
  EXPECT_EQ(&expert.FirstReplacer(), &replacer);
  EXPECT_THROW(expert.GetReplacer(1), EAssertionFailed);
  EXPECT_THROW(expert.GetReplacer(-1), EAssertionFailed);
  EXPECT_EQ(expert.GetIDString(), "Velmora.BDE/IBXMigrationWizard.ZYNTRA");
  EXPECT_NE(host.Menu().FindItem("RExpertItemBDE_IBXZYNTRA"), nullptr);
}

// The dialog the expert creates is given the product name without its "&"
// marks, the shared options, the description and a replace choice for each
// of the expert's families, captioned by its label (kept when shown).
TEST(CompReplaceExpert, PreparesItsDialogBeforeShowingIt) {
  testkit::TTempDir dir;
  testkit::TConfigDirOverride configDir(dir / "config");
  testkit::THeadlessHost host;
  TComponentReplacer bde(&TVRXFormParser::Create, "DBTables", "");
  TComponentReplacer ibx(&TVRXFormParser::Create, "DBTables", "");
  TCompReplaceExpert expert(TIDEUtils(&host), &TWizardForm::Create, "&ZYNTRA", ProductMenu,
                            "BDE/IBX", {{"BDE", &bde}, {"IBX", &ibx}});
  EXPECT_EQ(&expert.GetReplacer(1), &ibx);
  host.User().QueueDialog([](TDialogModel& dialog) {
    auto& form = dynamic_cast<TWizardForm&>(dialog);
    EXPECT_EQ(form.ProductName, "ZYNTRA");
    EXPECT_TRUE(form.ExpertOptions != nullptr &&
                form.ExpertOptions->Caption() == "BDE/IBX Migration Wizard");
    EXPECT_EQ(form.rbModeReplace.Caption, "&Replace BDE components");
    EXPECT_EQ(form.Label2.Caption,
              "Wizard facilitates converting your application to ZYNTRA. It replaces all "
              "standard BDE/IBX components to corresponding ZYNTRA components. You may need to "
              "make some changes manually to compile your application successfully.");
    form.FormShow();
    EXPECT_EQ(form.Caption, "ZYNTRA Migration Wizard - Step 1 of 5");
    EXPECT_EQ(form.rbModeReplace.Caption, "&Replace BDE components");
    EXPECT_EQ(form.FindControl("rbModeReplaceIBX")->Caption, "Replace &IBX components");
    return TModalResult::mrCancel;
  });
  ASSERT_TRUE(host.ClickMenu({"ZYNTRA", "Migration Wizard"}));
  EXPECT_EQ(host.User().PendingScripts(), 0);
  EXPECT_EQ(expert.WizardForm(), nullptr);
}

}  // namespace
}  // namespace migwizard
