#include "wizard/WizardForm.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ReplaceOptions.h"
#include "rtl/Exceptions.h"
#include "rtl/IniSettings.h"
#include "rtl/PathUtils.h"
#include "testing/FakeUserInterface.h"
#include "testing/TempDir.h"
#include "wizard/WizardForm.h"

namespace migwizard {
namespace {

using testkit::TFakeIdeServices;
using testkit::TTempDir;
using testkit::WriteFileBytes;
using TPage = TWizardPage;

const std::string Title = "BDE/IBX Migration Wizard";

// The dialog as the product's expert prepares it for `host`: a replace
// radio for each shipped family.
std::unique_ptr<TWizardForm> NewForm(IIdeServices& host) {
  std::unique_ptr<TWizardForm> form = TWizardForm::Create();
  form->Host = TIDEUtils(&host);
  form->SetReplaceFamilies({"BDE", "IBX"});
  return form;
}

// A wizard over a project with three units (one of them spelled .PAS) and a
// file that is no unit, with a fake user answering.
struct TWizardFixture : ::testing::Test {
  TTempDir Dir;
  TFakeIdeServices Host;
  TReplaceOptions Options{"BDE/IBX"};
  std::unique_ptr<TWizardForm> Form = NewForm(Host);

  void SetUp() override {
    WriteFileBytes(Dir / "app/Main.pas", "unit Main;");
    WriteFileBytes(Dir / "app/Data.pas", "unit Data;");
    WriteFileBytes(Dir / "app/Tools.PAS", "unit Tools;");
    WriteFileBytes(Dir / "app/Notes.txt", "");
    WriteFileBytes(Dir / "app/App.dpr",
                   "program App;\r\nuses\r\n  Main in 'Main.pas',\r\n  Notes in 'Notes.txt',\r\n"
                   "  Data in 'Data.pas',\r\n  Tools in 'Tools.PAS';\r\nbegin\r\nend.\r\n");
    WriteFileBytes(Dir / "src/Unit1.pas", "unit Unit1;");
    WriteFileBytes(Dir / "save/RExpert.reu", "");
  }

  std::string ProjectDir() const { return Dir / "app"; }
  void OpenProject() { ASSERT_TRUE(Host.Ide.OpenProject(Dir / "app/App.dpr", true)); }
  void Show() {
    Form->ExpertOptions = &Options;
    Form->ProductName = "ZYNTRA";
    Form->FormShow();
  }
  // Next until the page is reached, failing after a few steps.
  void NextTo(TWizardPage page) {
    for (int i = 0; i < WizardPageCount && Form->ActivePage() != page; ++i)
      Form->NextStep();
    ASSERT_EQ(Form->ActivePage(), page);
  }
  // The three ways through the dialog, set up on the first page.
  void ChooseProject() { Form->CheckRadio(Form->rbModeReplace); }
  void ChooseFolder() {
    Form->CheckRadio(Form->rbModeReplace);
    Form->CheckRadio(Form->rbDestFolder);
    Form->EditText(Form->cbDirectory, Dir / "src");
  }
  void ChooseRestore() {
    Form->CheckRadio(Form->rbModeRestore);
    Form->EditText(Form->edUndoFile, Dir / "save/RExpert.reu");
  }
};

// The step title a page shows above its controls.
const std::string& PageTitle(TWizardForm& form, TWizardPage page) {
  const char* const titles[WizardPageCount] = {"lblStep1",     "lblStep2Restore", "lblStep2Replace",
                                               "lblStep3Proj", "lblStep3Dir",     "lblStep4",
                                               "lblStep5"};
  return form.FindControl(titles[static_cast<int>(page)])->Caption;
}

TEST_F(TWizardFixture, EachModeWalksItsPagesWithItsStepCaptionsAndBackRetracesThem) {
  struct TCase {
    const char* Name;
    std::function<void(TWizardFixture&)> Choose;
    std::vector<TWizardPage> Pages;
  };
  const TCase cases[] = {
      {"project",
       &TWizardFixture::ChooseProject,
       {TPage::Step1Sheet, TPage::Step2ReplaceSheet, TPage::Step3ProjSheet, TPage::Step4Sheet,
        TPage::FinalStepSheet}},
      {"folder",
       &TWizardFixture::ChooseFolder,
       {TPage::Step1Sheet, TPage::Step2ReplaceSheet, TPage::Step3DirSheet, TPage::Step4Sheet,
        TPage::FinalStepSheet}},
      {"restore",
       &TWizardFixture::ChooseRestore,
       {TPage::Step1Sheet, TPage::Step2RestoreSheet, TPage::FinalStepSheet}},
  };
  OpenProject();
  for (const TCase& c : cases) {
    Form = NewForm(Host);
    Show();
    c.Choose(*this);
    const int count = static_cast<int>(c.Pages.size());
    for (int step = 1; step <= count; ++step) {
      EXPECT_EQ(Form->ActivePage(), c.Pages[step - 1]) << c.Name << " step " << step;
      EXPECT_EQ(Form->Caption, "ZYNTRA Migration Wizard - Step " + std::to_string(step) + " of " +
                                   std::to_string(count))
          << c.Name;
      // The page's own title agrees with the caption.
      EXPECT_EQ(PageTitle(*Form, Form->ActivePage()).rfind("Step " + std::to_string(step) + " - "),
                0u)
          << c.Name << ": " << PageTitle(*Form, Form->ActivePage());
      Form->NextStep();
    }
    EXPECT_EQ(Form->ActivePage(), TPage::FinalStepSheet) << c.Name << ": Next stops at the end";
    for (int step = count; step >= 1; --step) {
      EXPECT_EQ(Form->ActivePage(), c.Pages[step - 1]) << c.Name << " back at " << step;
      Form->PrevStep();
    }
    EXPECT_TRUE(Host.User.Boxes.empty()) << c.Name;
  }
}

TEST_F(TWizardFixture, ModeRadiosFormOneGroupThatDecidesModeAndStepCount) {
  Show();
  EXPECT_EQ(Form->Caption, "ZYNTRA Migration Wizard - Step 1 of 5");
  TCheckState& ibx = *Form->ModeRadio(1);
  const std::pair<TCheckState*, int> radios[] = {
      {&ibx, 1}, {&Form->rbModeRestore, 100}, {&Form->rbModeReplace, 0}};
  for (const auto& [radio, mode] : radios) {
    Form->CheckRadio(*radio);
    EXPECT_EQ(Form->GetMode(), mode);
    const int checked = Form->rbModeReplace.Checked + ibx.Checked + Form->rbModeRestore.Checked;
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(Form->Caption, mode == 100 ? "ZYNTRA Migration Wizard - Step 1 of 3"
                                         : "ZYNTRA Migration Wizard - Step 1 of 5");
  }
  EXPECT_EQ(Form->FindControl("rbModeReplaceIBX"), &ibx);
  EXPECT_EQ(Form->ModeRadio(2), nullptr);
  // A dialog without families offers the one replace radio and the restore.
  TWizardForm plain;
  plain.CheckRadio(plain.rbModeRestore);
  EXPECT_EQ(plain.GetMode(), 100);
  plain.CheckRadio(plain.rbModeReplace);
  EXPECT_EQ(plain.GetMode(), 0);
  EXPECT_EQ(plain.FindControl("rbModeReplaceIBX"), nullptr);
  EXPECT_EQ(plain.ModeRadio(1), nullptr);
  EXPECT_THROW(Form->CheckRadio(Form->chMakeBackup), EAssertionFailed);
  EXPECT_THROW(Form->SetChecked(Form->rbDestFolder, true), EAssertionFailed);
}

// Each family the expert offers has its replace radio, after the first in
// the order given, named and captioned by its label; the mode is the index.
TEST_F(TWizardFixture, EveryFamilyHasAReplaceRadioWhoseIndexIsTheMode) {
  Form->SetReplaceFamilies({"BDE", "IBX", "My Data"});
  Show();
  std::vector<std::string> names;
  for (const TNamedControl& control : Form->Controls()) {
    if (std::string_view(control.Name).rfind("rbMode", 0) == 0)
      names.emplace_back(control.Name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"rbModeReplace", "rbModeReplaceIBX",
                                             "rbModeReplaceMyData", "rbModeRestore"}));
  TCheckState* own = Form->ModeRadio(2);
  ASSERT_EQ(Form->FindControl("rbModeReplaceMyData"), own);
  EXPECT_EQ(own->Caption, "Replace &My Data components");
  ChooseFolder();
  Form->CheckRadio(*own);
  EXPECT_EQ(Form->GetMode(), 2);
  NextTo(TPage::FinalStepSheet);
  EXPECT_EQ(Form->lSummary.Caption.rfind("Mode: Replace My Data components\n", 0), 0u);
  // Offered again with fewer families, the dialog drops the radios of the others.
  Form->SetReplaceFamilies({"BDE"});
  EXPECT_EQ(Form->FindControl("rbModeReplaceIBX"), nullptr);
}

TEST_F(TWizardFixture, TheProjectDestinationIsOfferedOnlyWithAnOpenProject) {
  struct TCase {
    bool Project;
    TReplaceDest Dest;
    bool ProjectEnabled, ProjectChecked, FolderChecked;
  };
  const TCase cases[] = {
      {false, TReplaceDest::rdProject, false, false, true},
      {false, TReplaceDest::rdFolder, false, false, true},
      {true, TReplaceDest::rdProject, true, true, false},
      {true, TReplaceDest::rdFolder, true, false, true},
  };
  for (const TCase& c : cases) {
    Host.Ide.CloseProject();
    if (c.Project)
      OpenProject();
    Form = NewForm(Host);
    Options.Dest = c.Dest;
    Show();
    const std::string name = std::to_string(c.Project) + "/" + std::to_string(int(c.Dest));
    EXPECT_EQ(Form->ProjectFileName, c.Project ? Dir / "app/App.dpr" : "") << name;
    EXPECT_EQ(Form->rbDestProject.Enabled, c.ProjectEnabled) << name;
    EXPECT_EQ(Form->rbDestProject.Checked, c.ProjectChecked) << name;
    EXPECT_EQ(Form->rbDestFolder.Checked, c.FolderChecked) << name;
  }
}

TEST_F(TWizardFixture, ShowTakesTheOptionsAndCaptionsTheProductsChoices) {
  Options.Directory = "/data/app";
  Options.IncludeSubDirs = true;
  Options.MakeBackup = false;
  Options.WriteLog = false;
  Options.ViewLog = true;
  Options.RenamePropertiesInCode = true;
  Form->cbBackupDir.Text = "left over";
  Show();
  EXPECT_EQ(Form->cbDirectory.Text, "/data/app");
  EXPECT_TRUE(Form->chSubDirs.Checked);
  EXPECT_EQ(Form->cbBackupDir.Text, "");
  EXPECT_FALSE(Form->chMakeBackup.Checked);
  EXPECT_FALSE(Form->chWriteLog.Checked);
  EXPECT_TRUE(Form->chViewLog.Checked);
  EXPECT_TRUE(Form->chRenameInCode.Checked);
  EXPECT_EQ(Form->rbModeReplace.Caption, "&Replace BDE components");
  EXPECT_EQ(Form->FindControl("rbModeReplaceIBX")->Caption, "Replace &IBX components");

  TWizardForm plain;  // keeps the caption the expert gave it
  plain.ExpertOptions = &Options;
  plain.rbModeReplace.Caption = "&Replace BDE/IBX components";
  plain.FormShow();
  EXPECT_EQ(plain.rbModeReplace.Caption, "&Replace BDE/IBX components");

  Form->SetDescription("BDE/IBX", "ZYNTRA");
  EXPECT_EQ(Form->Label2.Caption,
            "Wizard facilitates converting your application to ZYNTRA. It replaces all standard "
            "BDE/IBX components to corresponding ZYNTRA components. You may need to make some "
            "changes manually to compile your application successfully.");
}

TEST_F(TWizardFixture, ActionsAndOptionControlsFollowTheEnablingRules) {
  OpenProject();
  Show();
  struct TState {
    TWizardPage Page;
    bool Back, Next, Finish;
  };
  auto expect = [this](const TState& s, const std::string& where) {
    EXPECT_EQ(Form->ActivePage(), s.Page) << where;
    EXPECT_EQ(Form->actBack.Enabled, s.Back) << where;
    EXPECT_EQ(Form->actNext.Enabled, s.Next) << where;
    EXPECT_EQ(Form->actFinish.Enabled, s.Finish) << where;
  };
  expect({TPage::Step1Sheet, false, true, false}, "first page");
  Form->CheckRadio(Form->rbModeRestore);
  Form->NextStep();
  expect({TPage::Step2RestoreSheet, true, false, false}, "no undo file");
  Form->EditText(Form->edUndoFile, "x.reu");
  expect({TPage::Step2RestoreSheet, true, true, false}, "undo file named");
  Form->PrevStep();
  Form->CheckRadio(Form->rbModeReplace);
  Form->CheckRadio(Form->rbDestFolder);
  Form->NextStep();
  Form->NextStep();
  expect({TPage::Step3DirSheet, true, false, false}, "no folder");
  Form->EditText(Form->cbDirectory, Dir / "src");
  expect({TPage::Step3DirSheet, true, true, false}, "folder named");
  Form->NextStep();
  expect({TPage::Step4Sheet, true, true, false}, "options");
  Form->NextStep();
  expect({TPage::FinalStepSheet, true, false, true}, "summary");

  for (bool on : {false, true}) {
    Form->SetChecked(Form->chMakeBackup, on);
    EXPECT_EQ(Form->lBackupFolder.Enabled, on);
    EXPECT_EQ(Form->cbBackupDir.Enabled, on);
    EXPECT_EQ(Form->btBrowseBackFolder.Enabled, on);
    Form->SetChecked(Form->chWriteLog, on);
    EXPECT_EQ(Form->chViewLog.Enabled, on);
    EXPECT_EQ(Form->lblLogNote.Enabled, on);
  }
}

TEST_F(TWizardFixture, AFailedCheckTellsTheUserMovesTheFocusAndKeepsThePage) {
  struct TCase {
    const char* Name;
    std::function<void(TWizardFixture&)> Reach;
    TWizardPage Page;
    std::string Message;
    const char* Focus;
  };
  const TCase cases[] = {
      {"undo file",
       [](TWizardFixture& f) {
         f.Form->CheckRadio(f.Form->rbModeRestore);
         f.Form->EditText(f.Form->edUndoFile, f.Dir / "save/Missing.reu");
       },
       TPage::Step2RestoreSheet, "Undo file \"" + Dir / "save/Missing.reu" + "\" does not exist.",
       "edUndoFile"},
      {"folder",
       [](TWizardFixture& f) {
         f.Form->CheckRadio(f.Form->rbDestFolder);
         f.Form->EditText(f.Form->cbDirectory, f.Dir / "%s missing");
       },
       TPage::Step3DirSheet, "Target directory \"" + Dir / "%s missing" + "\" does not exist.",
       "cbDirectory"},
      {"units", [](TWizardFixture& f) { f.Form->EditText(f.Form->edUndoFile, ""); },
       TPage::Step3ProjSheet, "At least one unit should be selected.", "lbModules"},
  };
  OpenProject();
  for (const TCase& c : cases) {
    Form = NewForm(Host);
    Host.User.Boxes.clear();
    Show();
    c.Reach(*this);
    NextTo(c.Page);
    Form->btDeselectClick();
    Form->NextStep();
    EXPECT_EQ(Form->ActivePage(), c.Page) << c.Name;
    EXPECT_EQ(Form->ActiveControl, c.Focus) << c.Name;
    ASSERT_EQ(Host.User.Boxes.size(), 1u) << c.Name;
    EXPECT_EQ(Host.User.Boxes[0].Text, c.Message);
    EXPECT_EQ(Host.User.Boxes[0].Caption, "ZYNTRA Migration Wizard");
    EXPECT_EQ(Host.User.Boxes[0].Icon, TMessageIcon::miWarning);
  }
}

TEST_F(TWizardFixture, TheUnitListHoldsTheProjectsPasUnitsAndSurvivesGoingBack) {
  OpenProject();
  Show();
  NextTo(TPage::Step3ProjSheet);
  EXPECT_EQ(Form->lbModules.Items, (std::vector<std::string>{"Main.pas", "Data.pas", "Tools.PAS"}));
  EXPECT_EQ(Form->lbModules.Checked, (std::vector<bool>{true, true, true}));
  Form->SetModuleChecked(1, false);
  Form->NextStep();
  Form->PrevStep();
  Form->PrevStep();
  ASSERT_EQ(Form->ActivePage(), TPage::Step2ReplaceSheet);
  Form->NextStep();
  EXPECT_EQ(Form->lbModules.Items.size(), 3u);
  EXPECT_EQ(Form->lbModules.Checked, (std::vector<bool>{true, false, true}));
  Form->btSelectClick();
  EXPECT_EQ(Form->lbModules.Checked, (std::vector<bool>{true, true, true}));
  Form->FormClose();
  EXPECT_TRUE(Form->lbModules.Items.empty());
  EXPECT_TRUE(Form->lbModules.Checked.empty());
}

// A unit the project names whose file is missing is listed by its file
// name, greyed with a note, never checked, named in the summary as left
// out, and not handed to the run.
TEST_F(TWizardFixture, UnitsWhoseFilesAreMissingAreListedUncheckedAndLeftOut) {
  WriteFileBytes(Dir / "app/Gone.dpr",
                 "program Gone;\r\nuses\r\n  Main in 'Main.pas',\r\n"
                 "  Lost in '..\\lib\\Lost.pas',\r\n  Data in 'Data.pas';\r\nbegin\r\nend.\r\n");
  ASSERT_TRUE(Host.Ide.OpenProject(Dir / "app/Gone.dpr", true));
  Show();
  NextTo(TPage::Step3ProjSheet);
  const auto& list = Form->lbModules;
  EXPECT_EQ(list.Items, (std::vector<std::string>{"Main.pas", "Lost.pas", "Data.pas"}));
  EXPECT_EQ(list.Checked, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(list.Unavailable, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(list.Notes, (std::vector<std::string>{"", "file not found", ""}));
  Form->SetModuleChecked(1, true);
  Form->btDeselectClick();
  Form->btSelectClick();
  EXPECT_EQ(list.Checked, (std::vector<bool>{true, false, true}));
  NextTo(TPage::FinalStepSheet);
  EXPECT_NE(Form->lSummary.Caption.find(
                "Units list:\nMain.pas\nData.pas\n\nWarning: left out, file not found:\n"
                "Lost.pas\n"),
            std::string::npos)
      << Form->lSummary.Caption;
  const std::vector<std::string> checked = {"Main.pas", "Data.pas"};
  EXPECT_EQ(Form->CheckedUnits(), checked);
  Form->actFinishExecute();
  EXPECT_EQ(Form->CheckedUnits(), checked);
  EXPECT_EQ(Form->lbModules.Items, checked);
  Form->FormClose();
  EXPECT_TRUE(list.Unavailable.empty() && list.Notes.empty());
}

// The target folder remembered from the last run is offered only with the
// project it was chosen with; with another project open its folder is.
TEST_F(TWizardFixture, TheTargetFolderOfAnotherProjectIsNotOffered) {
  struct TCase {
    const char* Name;
    bool Open;
    std::string ChosenWith;
    std::string Remembered;
    std::string Offered;
  };
  const std::string project = Dir / "app/App.dpr";
  const TCase cases[] = {
      {"no project then or now", false, "", "/last/folder", "/last/folder"},
      {"the same project", true, project, "/last/folder", "/last/folder"},
      {"another project", true, Dir / "old/Old.dpr", "/last/folder", ProjectDir()},
      {"a project now, none then", true, "", "/last/folder", ProjectDir()},
      {"none now, a project then", false, Dir / "old/Old.dpr", "/last/folder", ""},
      {"no folder remembered", true, Dir / "old/Old.dpr", "", ""},
  };
  for (const TCase& c : cases) {
    Host.Ide.CloseProject();
    if (c.Open)
      OpenProject();
    Options.Directory = c.Remembered;
    Form = NewForm(Host);
    Form->DirectoryProject = c.ChosenWith;
    Show();
    EXPECT_EQ(Form->cbDirectory.Text, c.Offered) << c.Name;
  }
}

TEST_F(TWizardFixture, TheBackupFolderIsProposedUntilTheUserChangesIt) {
  OpenProject();
  Show();
  NextTo(TPage::Step4Sheet);
  EXPECT_EQ(Form->cbBackupDir.Text, JoinPath(ProjectDir(), "RBackup"));
  // Back to the destination, on to a folder: proposed again from there.
  Form->PrevStep();
  Form->PrevStep();
  Form->CheckRadio(Form->rbDestFolder);
  Form->NextStep();
  Form->EditText(Form->cbDirectory, Dir / "src");
  Form->NextStep();
  EXPECT_EQ(Form->cbBackupDir.Text, JoinPath(Dir / "src", "RBackup"));
  EXPECT_FALSE(Form->BackupDirChanged);

  struct TCase {
    const char* Name;
    std::function<void(TWizardForm&)> Change;
    bool Changed;
  };
  const TCase cases[] = {
      {"typed", [](TWizardForm& f) { f.EditText(f.cbBackupDir, "/mine"); }, true},
      {"history", [](TWizardForm& f) { f.PickHistory(f.cbBackupDir, 0); }, true},
      {"browsed", [](TWizardForm& f) { f.btBrowseBackFolderClick(); }, true},
      {"browse cancelled", [](TWizardForm& f) { f.btBrowseBackFolderClick(); }, false},
  };
  Host.User.Picks = {"/mine", std::nullopt};
  for (const TCase& c : cases) {
    Form = NewForm(Host);
    Form->cbBackupDir.Items = {"/mine"};
    Show();
    ChooseFolder();
    NextTo(TPage::Step4Sheet);
    c.Change(*Form);
    EXPECT_EQ(Form->BackupDirChanged, c.Changed) << c.Name;
    Form->PrevStep();
    Form->NextStep();
    EXPECT_EQ(Form->cbBackupDir.Text, c.Changed ? "/mine" : JoinPath(Dir / "src", "RBackup"))
        << c.Name;
  }
  EXPECT_EQ(Host.User.PickerCalls.back().Title, "Select directory");
  EXPECT_EQ(Host.User.PickerCalls.back().Initial, "");
}

TEST_F(TWizardFixture, BrowsingPutsThePickedNameIntoItsBox) {
  Show();
  Form->EditText(Form->edUndoFile, Dir / "save/Old.reu");
  Host.User.Picks = {Dir / "save/RExpert.reu", std::nullopt, "/data/src"};
  Form->btRestoreBrowseClick();
  EXPECT_EQ(Form->edUndoFile.Text, Dir / "save/RExpert.reu");
  Form->btRestoreBrowseClick();  // cancelled
  EXPECT_EQ(Form->edUndoFile.Text, Dir / "save/RExpert.reu");
  Form->btBrowseFolderClick();
  EXPECT_EQ(Form->cbDirectory.Text, "/data/src");
  EXPECT_FALSE(Form->BackupDirChanged);
  const auto& calls = Host.User.PickerCalls;
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Filter, "Undo files (*.reu)|*.reu|All files (*.*)|*.*");
  EXPECT_EQ(calls[0].Initial, Dir / "save/");  // opens in the current file's folder
  EXPECT_EQ(calls[2].Title, "Select directory");
  EXPECT_EQ(calls[2].Initial, "");
}

TEST_F(TWizardFixture, TheBackupFolderIsTakenBelowTheBaseUnlessItNamesItsRoot) {
#ifdef _WIN32
  const std::string source = "D:\\data\\src";
  const std::string rooted = "C:\\save\\here";
#else
  const std::string source = "/data/src";
  const std::string rooted = "/save/here";
#endif
  OpenProject();
  Show();
  Form->cbDirectory.Text = source;
  struct TCase {
    bool Project;
    std::string Text;
    std::string Expected;
  };
  const TCase cases[] = {
      {true, rooted, rooted},
      {true, "Save", JoinPath(ProjectDir(), "Save")},
      {true, "", ProjectDir() + PathDelim()},
      {false, rooted, rooted},
      {false, "Save", JoinPath(source, "Save")},
      {false, "", source + PathDelim()},
  };
  for (const TCase& c : cases) {
    Form->CheckRadio(c.Project ? Form->rbDestProject : Form->rbDestFolder);
    Form->cbBackupDir.Text = c.Text;
    EXPECT_EQ(Form->GetBackupDir(), c.Expected) << c.Project << " " << c.Text;
  }
}

TEST(TWizardForm, AddToHistoryPutsNewTextsFirstAndKeepsTen) {
  struct TCase {
    std::vector<std::string> Items;
    std::string Text;
    std::vector<std::string> Expected;
  };
  const std::vector<std::string> ten = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const TCase cases[] = {
      {{}, "", {}},
      {{}, "/a", {"/a"}},
      {{"/b", "/a"}, "/a", {"/b", "/a"}},
      {{"/b", "/Data"}, "/DATA", {"/b", "/Data"}},
      {{"/b"}, "/a", {"/a", "/b"}},
      {ten, "new", {"new", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const TCase& c : cases) {
    TComboState box;
    box.Items = c.Items;
    box.Text = c.Text;
    TWizardForm::AddToHistory(box);
    EXPECT_EQ(box.Items, c.Expected) << c.Text;
  }
}

TEST_F(TWizardFixture, SummariesDescribeTheChoices) {
  OpenProject();
  Show();
  NextTo(TPage::Step3ProjSheet);
  Form->SetModuleChecked(1, false);
  NextTo(TPage::Step4Sheet);
  Form->SetChecked(Form->chViewLog, true);
  Form->NextStep();
  EXPECT_EQ(Form->lSummary.Caption,
            "Mode: Replace BDE components\n\nScan destination: Current open project\n\n"
            "Backup dir: \"" +
                JoinPath(ProjectDir(), "RBackup") +
                "\"\n\nWrite log file\n\nView log afer replace\n\n"
                "Units list:\nMain.pas\nTools.PAS\n");

  Form = NewForm(Host);
  Show();
  ChooseFolder();
  Form->CheckRadio(*Form->ModeRadio(1));
  NextTo(TPage::Step4Sheet);
  Form->SetChecked(Form->chMakeBackup, false);
  Form->SetChecked(Form->chWriteLog, false);
  Form->SetChecked(Form->chViewLog, true);
  Form->SetChecked(Form->chRenameInCode, true);
  Form->NextStep();
  EXPECT_EQ(Form->lSummary.Caption, "Mode: Replace IBX components\n\nScan destination: Folder \"" +
                                        Dir / "src" + "\"\n\nRename properties in code\n\n");

  Form = NewForm(Host);
  Show();
  ChooseRestore();
  NextTo(TPage::FinalStepSheet);
  EXPECT_EQ(Form->lSummary.Caption, "Mode: Restore original files from backup\n\nUndo file: \"" +
                                        Dir / "save/RExpert.reu" + "\"\n\n");
}

TEST_F(TWizardFixture, FinishCopiesTheChoicesInEveryMode) {
  struct TCase {
    const char* Name;
    std::function<void(TWizardFixture&)> Choose;
    TReplaceDest Dest;
    std::vector<std::string> Units;
    std::string Directory;
    std::string BackupDir;
  };
  const TCase cases[] = {
      {"project",
       &TWizardFixture::ChooseProject,
       TReplaceDest::rdProject,
       {"Main.pas", "Tools.PAS"},
       "",
       JoinPath(ProjectDir(), "RBackup")},
      {"folder",
       &TWizardFixture::ChooseFolder,
       TReplaceDest::rdFolder,
       {},
       Dir / "src",
       JoinPath(Dir / "src", "RBackup")},
      // The unit page was never visited: no units.
      {"restore",
       &TWizardFixture::ChooseRestore,
       TReplaceDest::rdProject,
       {},
       "",
       ProjectDir() + PathDelim()},
  };
  OpenProject();
  for (const TCase& c : cases) {
    Options = TReplaceOptions("BDE/IBX");
    Options.ViewLog = true;
    Form = NewForm(Host);
    Show();
    c.Choose(*this);
    if (c.Dest == TReplaceDest::rdProject && !Form->rbModeRestore.Checked) {
      NextTo(TPage::Step3ProjSheet);
      Form->SetModuleChecked(1, false);
    }
    NextTo(TPage::FinalStepSheet);
    Form->SetChecked(Form->chSubDirs, true);
    Form->SetChecked(Form->chRenameInCode, true);
    Form->actFinishExecute();
    EXPECT_EQ(Form->ModalResult(), TModalResult::mrOk) << c.Name;
    EXPECT_EQ(Options.Dest, c.Dest) << c.Name;
    EXPECT_EQ(Form->ChosenUnits, c.Units) << c.Name;
    EXPECT_EQ(Options.Directory, c.Directory) << c.Name;
    EXPECT_TRUE(Options.IncludeSubDirs) << c.Name;
    EXPECT_TRUE(Options.MakeBackup) << c.Name;
    EXPECT_EQ(Options.BackupDir, c.BackupDir) << c.Name;
    EXPECT_TRUE(Options.WriteLog) << c.Name;
    EXPECT_TRUE(Options.ViewLog) << c.Name;
    EXPECT_TRUE(Options.RenamePropertiesInCode) << c.Name;
    const std::vector<std::string> directories =
        c.Directory.empty() ? std::vector<std::string>{} : std::vector{c.Directory};
    EXPECT_EQ(Form->cbDirectory.Items, directories) << c.Name;
  }
  Form->btCancelClick();
  EXPECT_EQ(Form->ModalResult(), TModalResult::mrCancel);
}

// The rule-file field and Preview show only when the expert offers them.
// The field holds files separated by ";", browsing adds one, the summary
// names them, and Finish hands them to the expert first: on a problem the
// dialog stays open and the options are left as they were.
TEST_F(TWizardFixture, RuleFilesAndPreviewAreTheExpertsToOffer) {
  Show();
  ChooseFolder();
  Form->edRuleFiles.Text = "a.toml";
  Form->UpdateActions();
  EXPECT_FALSE(Form->edRuleFiles.Visible || Form->btRuleFilesBrowse.Visible);
  EXPECT_FALSE(Form->btPreview.Visible);
  EXPECT_TRUE(Form->RuleFiles().empty());

  std::vector<std::vector<std::string>> offered;
  bool accept = false;
  int previews = 0;
  Form->UseRuleFiles = [&](const std::vector<std::string>& files) {
    offered.push_back(files);
    return accept;
  };
  Form->Preview = [&previews] { ++previews; };
  Form->UpdateActions();
  EXPECT_TRUE(Form->edRuleFiles.Visible && Form->btRuleFilesBrowse.Visible);
  EXPECT_TRUE(Form->btPreview.Visible);
  Form->EditText(Form->edRuleFiles, " /r/a.toml ; ;/r/b.toml");
  Host.User.Picks = {"/s/c.toml"};
  Form->btRuleFilesBrowseClick();
  EXPECT_EQ(Host.User.PickerCalls.at(0).Initial, "/r/");
  EXPECT_EQ(Form->RuleFiles(), (std::vector<std::string>{"/r/a.toml", "/r/b.toml", "/s/c.toml"}));
  NextTo(TPage::FinalStepSheet);
  EXPECT_NE(Form->lSummary.Caption.find("Rule file: \"/r/b.toml\"\n\n"), std::string::npos);
  Form->btPreviewClick();
  EXPECT_EQ(previews, 1);

  Form->actFinishExecute();
  EXPECT_EQ(Form->ModalResult(), TModalResult::mrNone);
  EXPECT_EQ(Options.Directory, "");
  accept = true;
  Form->actFinishExecute();
  EXPECT_EQ(Form->ModalResult(), TModalResult::mrOk);
  EXPECT_EQ(Options.Directory, Dir / "src");
  EXPECT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered.back(), Form->RuleFiles());

  Form->CheckRadio(Form->rbModeRestore);
  EXPECT_FALSE(Form->btPreview.Visible);
}

// The exclusion box holds patterns separated by ";"; the summary names each,
// Finish (and a preview) hands them to the run.
TEST_F(TWizardFixture, ExclusionPatternsGoToTheRun) {
  Show();
  ChooseFolder();
  EXPECT_TRUE(Form->edExclude.Visible);
  Form->EditText(Form->edExclude, " Legacy ;; **/*.bak.pas ;");
  EXPECT_EQ(Form->ExcludePatterns(), (std::vector<std::string>{"Legacy", "**/*.bak.pas"}));
  NextTo(TPage::FinalStepSheet);
  EXPECT_NE(Form->lSummary.Caption.find("Exclude: \"Legacy\"\n\nExclude: \"**/*.bak.pas\"\n\n"),
            std::string::npos)
      << Form->lSummary.Caption;
  Form->actFinishExecute();
  EXPECT_EQ(Options.Exclude, (std::vector<std::string>{"Legacy", "**/*.bak.pas"}));
}

TEST_F(TWizardFixture, RemembersPositionHistoriesModeAndLastUndoFile) {
  OpenProject();
  const std::string file = Dir / "settings.ini";
  {
    TIniSettings empty(file);
    Form->Left = 7;
    Form->ReadSettings(empty, Title);
    EXPECT_EQ(Form->Left, 7);
    EXPECT_TRUE(Form->rbModeReplace.Checked);
    EXPECT_FALSE(Form->rbModeRestore.Checked);
    EXPECT_TRUE(Form->cbDirectory.Items.empty());
    EXPECT_EQ(Form->edUndoFile.Text, "");
  }
  struct TCase {
    const char* Name;
    std::function<void(TWizardFixture&)> Choose;
    bool MakeBackup;
    bool ReplaceMode;
    std::string LastUndo;
  };
  const TCase cases[] = {
      {"BDE", &TWizardFixture::ChooseFolder, true, true, Dir / "src/RBackup/RExpert.reu"},
      // The IBX choice is not remembered: the next run opens on the restore choice.
      {"IBX",
       [](TWizardFixture& f) {
         f.ChooseFolder();
         f.Form->CheckRadio(*f.Form->ModeRadio(1));
       },
       false, false, ""},
      // The last undo file comes from the backup fields, not the file restored.
      {"restore", &TWizardFixture::ChooseRestore, true, false,
       JoinPath(ProjectDir(), "RExpert.reu")},
  };
  for (const TCase& c : cases) {
    Options = TReplaceOptions("BDE/IBX");
    Form = NewForm(Host);
    Show();
    Form->cbDirectory.Items = {"/a", "/b"};
    Form->cbBackupDir.Items = {"/c"};
    Form->Left = 10;
    Form->Top = 20;
    Form->edExclude.Text = "Legacy; *.bak";
    c.Choose(*this);
    NextTo(TPage::FinalStepSheet);
    Form->SetChecked(Form->chMakeBackup, c.MakeBackup);
    Form->actFinishExecute();
    TIniSettings store(file);
    Form->WriteSettings(store, Title);
    store.Save();

    auto next = NewForm(Host);
    next->ReadSettings(TIniSettings(file), Title);
    EXPECT_EQ(next->Left, 10) << c.Name;
    EXPECT_EQ(next->Top, 20) << c.Name;
    EXPECT_EQ(next->cbDirectory.Items, Form->cbDirectory.Items) << c.Name;
    EXPECT_EQ(next->cbBackupDir.Items, Form->cbBackupDir.Items) << c.Name;
    EXPECT_EQ(next->rbModeReplace.Checked, c.ReplaceMode) << c.Name;
    EXPECT_EQ(next->rbModeRestore.Checked, !c.ReplaceMode) << c.Name;
    EXPECT_EQ(next->GetMode(), c.ReplaceMode ? 0 : 100) << c.Name;
    EXPECT_EQ(next->edUndoFile.Text, c.LastUndo) << c.Name;
    EXPECT_EQ(next->edExclude.Text, "Legacy; *.bak") << c.Name;
    EXPECT_EQ(next->DirectoryProject, Dir / "app/App.dpr") << c.Name;
  }
  EXPECT_EQ(TIniSettings(file).ReadString(Title, "DirHistory", ""), "/a\r\n/b\r\n");
}

}  // namespace
}  // namespace migwizard
