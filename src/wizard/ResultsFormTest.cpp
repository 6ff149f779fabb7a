#include "ide/HostBinding.h"
#include "wizard/ResultsForm.h"

#include <gtest/gtest.h>

#include "wizard/FakeUserInterface.h"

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
  const TResultsForm done("ZYNTRA Migration Wizard", worked);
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

  const TResultsForm failed("ZYNTRA Migration Wizard", TRunResults{});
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
  TResultsForm form("title", results);
  {
    const THostBinding binding(&services);
    form.btOpenLogClick();
  }
  EXPECT_EQ(services.Opening.Opened, TStrings{"/p/Wiz_Log.txt"});
  form.btCloseClick();
  EXPECT_EQ(form.ModalResult(), TModalResult::mrOk);
}

}  // namespace
}  // namespace migwizard
