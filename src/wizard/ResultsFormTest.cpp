#include "wizard/ResultsForm.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"
#include "testing/FakeUserInterface.h"

namespace migwizard {
namespace {

using TStrings = std::vector<std::string>;

// How the window reads for a run that worked with objects left to finish, and
// for one that failed without a log; the follow-up list stays hidden.
TEST(ResultsForm, ShowsTheOutcomeTheCountsAndTheObjectsLeftToFinish) {
  TRunResults worked;
  worked.Succeeded = true;
  worked.FilesChanged = 3;
  worked.ObjectsConverted = 7;
  worked.NotConverted = {{"/p/Main.dfm", "Query1", "TQuery", 12, TSpotKind::NotConverted, ""}};
  worked.LogPath = "/p/Wiz_Log.txt";
  const TResultsForm done("ZYNTRA Migration Wizard", worked, TIDEUtils());
  EXPECT_EQ(done.Caption, "ZYNTRA Migration Wizard");
  EXPECT_EQ(done.OutcomeIcon, TMessageIcon::miInformation);
  EXPECT_EQ(done.lblOutcome.Caption, "Replace procedure was performed sucessfully.");
  EXPECT_EQ(done.lblFilesChanged.Caption, "Files changed: 3");
  EXPECT_EQ(done.lblConverted.Caption, "Objects converted: 7");
  EXPECT_EQ(done.lblNotConverted.Caption, "Objects not converted: 1 (to finish by hand):");
  EXPECT_EQ(done.lbNotConverted.Items, TStrings{"/p/Main.dfm: Query1: TQuery (line 12)"});
  EXPECT_TRUE(done.lbNotConverted.Visible);
  EXPECT_TRUE(done.btOpenLog.Enabled);
  EXPECT_FALSE(done.lblFollowUp.Visible || done.lbFollowUp.Visible);

  const TResultsForm failed("ZYNTRA Migration Wizard", TRunResults{}, TIDEUtils());
  EXPECT_EQ(failed.OutcomeIcon, TMessageIcon::miError);
  EXPECT_EQ(failed.lblOutcome.Caption, "Replace failed.");
  EXPECT_EQ(failed.lblNotConverted.Caption, "Objects not converted: 0");
  EXPECT_FALSE(failed.lbNotConverted.Visible);
  EXPECT_FALSE(failed.btOpenLog.Enabled);
}

// Open Log hands the log to the host; Close ends the window with OK.
TEST(ResultsForm, OpensTheLogThroughTheHostAndClosesWithOk) {
  struct TOpeningUser : testkit::TFakeUserInterface {
    void OpenDocument(const std::string& fileName) override { Opened.push_back(fileName); }
    TStrings Opened;
  };
  struct TServices : testkit::TFakeIdeServices {
    TOpeningUser Opening;
    IUserInterface* UserInterface() override { return &Opening; }
  } services;
  TRunResults results;
  results.LogPath = "/p/Wiz_Log.txt";
  TResultsForm form("title", results, TIDEUtils(&services));
  form.btOpenLogClick();
  EXPECT_EQ(services.Opening.Opened, TStrings{"/p/Wiz_Log.txt"});
  form.btCloseClick();
  EXPECT_EQ(form.ModalResult(), TModalResult::mrOk);
}

// The follow-ups are listed under their categories as the command line lists
// them; an item opens its file at its line in the host's source view, or as
// a document in a host without one; a heading opens nothing.
TEST(ResultsForm, ListsTheFollowUpsAndOpensTheUnitOfAnItemAtItsLine) {
  struct TSourceView : testkit::TFakeIdeServices, IActionServices {
    bool HasSourceView = true;
    std::vector<std::pair<std::string, int>> Shown;
    TStrings Opened;
    struct TOpeningUser : testkit::TFakeUserInterface {
      TStrings* Opened = nullptr;
      void OpenDocument(const std::string& fileName) override { Opened->push_back(fileName); }
    } Opening;
    IActionServices* ActionServices() override { return this; }
    IUserInterface* UserInterface() override { return &Opening; }
    bool ReloadFile(const std::string&) override { return false; }
    bool OpenProject(const std::string&, bool) override { return false; }
    bool ShowSourceLine(const std::string& fileName, int line) override {
      if (HasSourceView)
        Shown.emplace_back(fileName, line);
      return HasSourceView;
    }
  } host;
  host.Opening.Opened = &host.Opened;
  TRunResults results;
  results.FollowUps = {{"/p/Main.pas", 40, "Table type", "ttParadox in code"},
                       {"/p/Data.pas", 7, "BDE session", "Session.AddPassword"},
                       {"/p/Main.pas", 12, "BDE session", "a TSession variable"}};
  TResultsForm form("title", results, TIDEUtils(&host));
  EXPECT_EQ(form.lblFollowUp.Caption, "Left to do by hand: 3");
  EXPECT_TRUE(form.lblFollowUp.Visible && form.lbFollowUp.Visible);
  EXPECT_EQ(form.lbFollowUp.Items,
            (TStrings{"BDE session (2):", "  /p/Data.pas:7: Session.AddPassword",
                      "  /p/Main.pas:12: a TSession variable",
                      "Table type (1):", "  /p/Main.pas:40: ttParadox in code"}));

  for (int index : {0, 2, 3, 4, 5, -1})
    form.lbFollowUpActivate(index);
  host.HasSourceView = false;
  form.lbFollowUpActivate(1);
  using TShown = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(host.Shown, (TShown{{"/p/Main.pas", 12}, {"/p/Main.pas", 40}}));
  EXPECT_EQ(host.Opened, TStrings{"/p/Data.pas"});
}

// Save Report asks for a file name (offering the run's name) and hands the
// chosen one to the run's page writer; a cancel writes nothing, a writer that
// fails is an error box, and a run without a page has the button disabled.
TEST(ResultsForm, SavesTheReportWhereTheUserChooses) {
  EXPECT_FALSE(TResultsForm("title", TRunResults{}, TIDEUtils()).btSaveReport.Enabled);
  struct TServices : testkit::TFakeIdeServices {
    testkit::TFakeUserInterface User;
    IUserInterface* UserInterface() override { return &User; }
  } services;
  TStrings written;
  TRunResults results;
  results.ReportName = "/p/migration-report.html";
  results.SaveReport = [&written](const std::string& path) {
    if (path.ends_with("locked.html"))
      throw EInOutError("Cannot write the report \"" + path + "\": it is read-only.");
    written.push_back(path);
  };
  TResultsForm form("title", results, TIDEUtils(&services));
  EXPECT_EQ(form.btSaveReport.Caption, "Save &Report...");
  EXPECT_TRUE(form.btSaveReport.Enabled);
  services.User.Picks = {"/q/run.html", std::nullopt, "/q/locked.html"};
  for (int click = 0; click < 3; ++click)
    form.btSaveReportClick();
  EXPECT_EQ(written, TStrings{"/q/run.html"});
  ASSERT_EQ(services.User.PickerCalls.size(), 3U);
  EXPECT_EQ(services.User.PickerCalls[0].Title, "Save Report");
  EXPECT_EQ(services.User.PickerCalls[0].Initial, "/p/migration-report.html");
  ASSERT_EQ(services.User.Boxes.size(), 1U);
  EXPECT_EQ(services.User.Boxes[0].Text,
            "Cannot write the report \"/q/locked.html\": it is read-only.");
  EXPECT_EQ(services.User.Boxes[0].Icon, TMessageIcon::miError);
}

}  // namespace
}  // namespace migwizard
