#include "wizard/ChecklistPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/FollowUpCategories.h"
#include "testing/FakeUserInterface.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using TStrings = std::vector<std::string>;

std::string WriteChecklist(const testkit::TTempDir& dir) {
  const std::string folder = dir.Path().string();
  const std::vector<TFollowUp> items = {
      {folder + "/Data.dfm", 4, CategoryNoConnection, "q1 had DatabaseName = 'p' ...", "", 6, "q1",
       "no connection for alias p; set a Connection on each"},
      {folder + "/Data.dfm", 9, CategoryNoConnection, "q2 had DatabaseName = 'p' ...", "", 11, "q2",
       "no connection for alias p; set a Connection on each"},
      {folder + "/Main.pas", 3, CategoryBatchMove, "TBatchMove has no counterpart"},
  };
  const std::string path = ChecklistPath(folder);
  CreateChecklist(DefaultFileSystem(), path, ChecklistOfRun(items, folder));
  return path;
}

TStrings Texts(const TChecklistPanel& panel) {
  TStrings texts;
  for (const TChecklistPanel::TRow& row : panel.Rows())
    texts.push_back(std::string(static_cast<std::size_t>(row.Depth) * 2, ' ') + row.Text +
                    (row.Checkable ? (row.Checked ? " [x]" : " [ ]") : ""));
  return texts;
}

// The list is grouped as the follow-ups are; the filter narrows it; a tick
// is in the file at once, and a group's tick ticks its places.
TEST(ChecklistPanel, ListsFiltersAndKeepsTicksInTheFile) {
  testkit::TTempDir dir;
  const std::string path = WriteChecklist(dir);
  TChecklistPanel panel;
  ASSERT_TRUE(panel.Load(path));
  EXPECT_EQ(Texts(panel), (TStrings{
                              "Batch move (1 of 1 open)",
                              "  Main.pas:3: TBatchMove has no counterpart [ ]",
                              "Dataset without a connection (2 of 2 open)",
                              "  no connection for alias p; set a Connection on each, 2 places [ ]",
                              "    Data.dfm:4: q1 [ ]",
                              "    Data.dfm:9: q2 [ ]",
                          }));
  EXPECT_EQ(panel.lblStatus.Caption, "3 of 3 items open");

  ASSERT_TRUE(panel.SetChecked(4, true));
  EXPECT_EQ(Texts(panel)[3], "  no connection for alias p; set a Connection on each, 2 places [ ]");
  EXPECT_EQ(Texts(panel)[4], "    Data.dfm:4: q1 [x]");
  ASSERT_TRUE(panel.SetChecked(3, true));
  EXPECT_EQ(panel.lblStatus.Caption, "1 of 3 items open");
  EXPECT_FALSE(panel.SetChecked(0, true));  // a heading has no tick

  TChecklistPanel reread;
  ASSERT_TRUE(reread.Load(path));
  EXPECT_EQ(reread.Rows(), panel.Rows());

  reread.SetFilter("Q2");
  EXPECT_EQ(Texts(reread), (TStrings{"Dataset without a connection (0 of 1 open)",
                                     "  Data.dfm:9: q2 had DatabaseName = 'p' ... [x]"}));
  EXPECT_EQ(reread.lblStatus.Caption, "1 of 3 items open, 1 shown");
  reread.SetFilter("main.PAS");
  EXPECT_EQ(reread.Rows().size(), 2u);
}

// Activating an item opens its file at its line in the host's source view;
// a file that cannot be saved undoes the tick and says why; a damaged file
// says so in the panel.
TEST(ChecklistPanel, OpensItemsAndSaysWhatWentWrong) {
  testkit::TTempDir dir;
  const std::string path = WriteChecklist(dir);
  struct TSourceView : testkit::TFakeIdeServices, IActionServices {
    std::vector<std::pair<std::string, int>> Shown;
    IActionServices* ActionServices() override { return this; }
    bool ReloadFile(const std::string&) override { return false; }
    bool OpenProject(const std::string&, bool) override { return false; }
    bool ShowSourceLine(const std::string& fileName, int line) override {
      Shown.emplace_back(fileName, line);
      return true;
    }
  } host;
  TChecklistPanel panel;
  panel.Host = TIDEUtils(&host);
  ASSERT_TRUE(panel.Load(path));
  for (std::size_t row : {0u, 1u, 3u, 5u, 99u})
    panel.Activate(row);
  const std::string main = (dir.Path() / "Main.pas").string();
  const std::string data = (dir.Path() / "Data.dfm").string();
  using TShown = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(host.Shown, (TShown{{main, 3}, {data, 4}, {data, 9}}));

  std::filesystem::remove(path);
  std::filesystem::create_directory(path);  // a folder where the file was
  EXPECT_FALSE(panel.SetChecked(1, true));
  EXPECT_FALSE(panel.Rows()[1].Checked);
  EXPECT_NE(panel.lblStatus.Caption.find(path), std::string::npos) << panel.lblStatus.Caption;

  std::filesystem::remove(path);
  testkit::WriteFileBytes(path, "{");
  EXPECT_FALSE(panel.Load(path));
  EXPECT_TRUE(panel.Rows().empty());
  EXPECT_NE(panel.lblStatus.Caption.find("is damaged"), std::string::npos);
}

}  // namespace
}  // namespace migwizard
