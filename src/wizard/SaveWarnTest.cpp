#include "wizard/SaveWarn.h"

#include <gtest/gtest.h>

#include "rtl/IniSettings.h"
#include "testing/FakeUserInterface.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::TConfigDirOverride;
using testkit::TFakeIdeServices;
using testkit::TTempDir;

const std::string Section = "BDE/IBX Migration Wizard";

struct TSaveWarnFixture : ::testing::Test {
  TTempDir Dir;
  TConfigDirOverride ConfigDir{Dir / "config"};
  TFakeIdeServices Host;
  TIniSettings Store{Dir / "settings.ini"};

  // The user ticks "don't ask" as told and answers with `result`.
  void Answer(TModalResult result, bool dontAsk, TSaveWarnForm* seen = nullptr) {
    Host.User.Dialogs.push_back([=](TDialogModel& dialog) {
      auto& form = dynamic_cast<TSaveWarnForm&>(dialog);
      if (seen) {
        seen->Caption = form.Caption;
        seen->lblNote = form.lblNote;
        seen->lblWarn = form.lblWarn;
      }
      form.chkDontAsk.Checked = dontAsk;
      return result;
    });
  }
};

TEST(TSaveWarnForm, ShowsItsFixedTexts) {
  TSaveWarnForm form;
  EXPECT_EQ(form.lblWarn.Caption, "All modified files will be saved. Continue?");
  EXPECT_EQ(form.Label2.Caption, "Note:");
  EXPECT_EQ(form.chkDontAsk.Caption, "&Don't ask me this again");
  EXPECT_FALSE(form.chkDontAsk.Checked);
  EXPECT_EQ(form.OKBtn.Caption, "&Yes");
  EXPECT_EQ(form.CancelBtn.Caption, "&No");
  form.OKBtnClick();
  EXPECT_EQ(form.ModalResult(), TModalResult::mrYes);
  form.CancelBtnClick();
  EXPECT_EQ(form.ModalResult(), TModalResult::mrNo);
}

struct TWarningCase {
  bool ProjectMode;
  bool Restore;
  const char* ValueName;
  const char* Note;
  const char* Question;
};

TEST_F(TSaveWarnFixture, EachKindShowsItsTextsAndNoWritesNothing) {
  const TWarningCase cases[] = {
      {true, false, "ReplaceProjWarn", "Project forms will be hidden.",
       "Current project will be saved. Continue?"},
      {true, true, "RestoreProjWarn", "Current project will be closed.",
       "Old files will be restored from backup. Continue?"},
      {false, false, "ReplaceDirWarn", "Current project will be closed.",
       "Current project will be saved. Continue?"},
      {false, true, "RestoreDirWarn", "Current project will be closed.",
       "Old files will be restored from backup. Continue?"},
  };
  for (const TWarningCase& c : cases) {
    TSaveWarnForm seen;
    Answer(TModalResult::mrNo, true, &seen);  // "don't ask" ticked, then No
    EXPECT_FALSE(ConfirmWarning(&Host.User, Store, Section, c.ProjectMode, c.Restore))
        << c.ValueName;
    EXPECT_EQ(seen.Caption, Section);
    EXPECT_EQ(seen.lblNote.Caption, c.Note) << c.ValueName;
    EXPECT_EQ(seen.lblWarn.Caption, c.Question) << c.ValueName;
    EXPECT_FALSE(Store.ValueExists(Section, c.ValueName)) << c.ValueName;
    EXPECT_STREQ(WarningKindFor(c.ProjectMode, c.Restore).ValueName, c.ValueName);
  }
  // Escape or the close box is no Yes either.
  Answer(TModalResult::mrCancel, false);
  EXPECT_FALSE(ConfirmWarning(&Host.User, Store, Section, false, true));
  EXPECT_EQ(Host.User.ShownDialogs, 5);
}

TEST_F(TSaveWarnFixture, YesWithDontAskStopsAskingForThatKindOnly) {
  Answer(TModalResult::mrYes, true);
  EXPECT_TRUE(ConfirmWarning(&Host.User, Store, Section, true, false));
  EXPECT_FALSE(TIniSettings(Dir / "settings.ini").ReadBool(Section, "ReplaceProjWarn", true));
  EXPECT_TRUE(ConfirmWarning(&Host.User, Store, Section, true, false));  // not shown again
  EXPECT_EQ(Host.User.ShownDialogs, 1);
  Answer(TModalResult::mrNo, false);
  EXPECT_FALSE(ConfirmWarning(&Host.User, Store, Section, false, true));  // another kind still asks
  EXPECT_EQ(Host.User.ShownDialogs, 2);
}

TEST_F(TSaveWarnFixture, YesWithoutDontAskStoresTrueAndAsksAgain) {
  Answer(TModalResult::mrYes, false);
  Answer(TModalResult::mrYes, false);
  EXPECT_TRUE(ConfirmWarning(&Host.User, Store, Section, false, true));
  EXPECT_TRUE(Store.ValueExists(Section, "RestoreDirWarn"));
  EXPECT_TRUE(Store.ReadBool(Section, "RestoreDirWarn", false));
  EXPECT_TRUE(ConfirmWarning(&Host.User, Store, Section, false, true));
  EXPECT_EQ(Host.User.ShownDialogs, 2);
}

TEST_F(TSaveWarnFixture, TheDefaultStoreIsTheUsersSettingsFile) {
  Answer(TModalResult::mrYes, true);
  EXPECT_TRUE(ConfirmWarning(&Host.User, Section, false, true));
  EXPECT_EQ(TIniSettings::DefaultFileName(), Dir / "config/settings.ini");
  EXPECT_FALSE(TIniSettings::OpenDefault().ReadBool(Section, "RestoreDirWarn", true));
  EXPECT_TRUE(ConfirmWarning(&Host.User, Section, false, true));
  EXPECT_EQ(Host.User.ShownDialogs, 1);
}

TEST_F(TSaveWarnFixture, WithoutAUserInterfaceNothingIsConfirmed) {
  EXPECT_FALSE(ConfirmWarning(nullptr, Store, Section, true, false));
  // A kind the user silenced needs no one to answer.
  Store.WriteBool(Section, "ReplaceProjWarn", false);
  EXPECT_TRUE(ConfirmWarning(nullptr, Store, Section, true, false));
}

}  // namespace
}  // namespace migwizard
