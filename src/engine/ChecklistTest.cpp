#include "engine/Checklist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FollowUpCategories.h"
#include "testing/FaultyFileSystem.h"
#include "testing/TempDir.h"

#include <nlohmann/json.hpp>

namespace migwizard {
namespace {

std::vector<TFollowUp> Items() {
  return {
      {"/app/Forms/A.dfm", 4, CategoryNoConnection, "q1 had DatabaseName = 'p' ...", "rule", 6,
       "q1", "no connection for alias p; set a Connection on each"},
      {"/app/Forms/A.dfm", 9, CategoryNoConnection, "q2 had DatabaseName = 'p' ...", "rule", 11,
       "q2", "no connection for alias p; set a Connection on each"},
      {"/lib/Shared.pas", 3, CategoryBatchMove, "TBatchMove has no counterpart"},
  };
}

// The run's items come back as written, grouped as the list groups them,
// with ids that a second run of the same project gives again.
TEST(Checklist, RoundTripsWithStableIdsAndGroups) {
#ifdef _WIN32
  GTEST_SKIP() << "the cases spell POSIX paths; Windows relates drive paths";
#endif
  TChecklist checklist = ChecklistOfRun(Items(), "/app");
  ASSERT_EQ(checklist.Items.size(), 3u);
  EXPECT_EQ(ChecklistOfRun(Items(), "/app").Items[1].Id, checklist.Items[1].Id);
  EXPECT_NE(checklist.Items[0].Id, checklist.Items[1].Id);
  checklist.Items[2].Done = true;
  const std::string text = ChecklistText(checklist);
  EXPECT_NE(text.find("\"file\": \"Forms/A.dfm\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"file\": \"/lib/Shared.pas\""), std::string::npos) << text;
  const TChecklist read = ParseChecklist(text, "c.json");
  EXPECT_EQ(ChecklistText(read), text);
  EXPECT_EQ(read.Items[1].File, "/app/Forms/A.dfm");
  EXPECT_EQ(OpenCount(read), 2u);

  const std::vector<TChecklistGroup> all = ChecklistGroups(read);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Category, CategoryBatchMove);  // the categories' order
  EXPECT_EQ(all[1].Title, "no connection for alias p; set a Connection on each");
  EXPECT_EQ(all[1].Items.size(), 2u);
  // A group left with one item reads as that item.
  const std::vector<TChecklistGroup> one =
      ChecklistGroups(read, [](const TChecklistItem& item) { return item.Object == "q2"; });
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Title, "q2 had DatabaseName = 'p' ...");
}

TEST(Checklist, DamagedTextIsNamedWithItsFile) {
  const std::string item =
      R"({"id": "a", "category": "c", "task": "t", "rule": "", "file": "f", "line": 1,
          "object": "", "reason": "r", "done": false})";
  EXPECT_NO_THROW(
      ParseChecklist(R"({"checklistVersion": 1, "folder": "/", "items": [)" + item + "]}", "x"));
  for (const std::string& text : {
           std::string("not json"),
           std::string("[]"),
           std::string(R"({"checklistVersion": 2, "folder": "/", "items": []})"),
           std::string(R"({"checklistVersion": 1, "items": []})"),
           std::string(R"({"checklistVersion": 1, "folder": "/", "items": [1]})"),
           R"({"checklistVersion": 1, "folder": "/", "items": [)" +
               std::string(item).replace(item.find("false"), 5, "\"no\"") + "]}",
       }) {
    try {
      ParseChecklist(text, "/b/Migration checklist.json");
      ADD_FAILURE() << text;
    } catch (const EChecklistError& error) {
      EXPECT_NE(std::string(error.what()).find("\"/b/Migration checklist.json\""),
                std::string::npos);
    }
  }
}

// The text is written item by item without a JSON document; it must read
// as the document nlohmann's writer makes, whatever the strings hold.
TEST(Checklist, TextIsTheDocumentsIndentedDump) {
  using TOrderedJson = nlohmann::ordered_json;
  const auto dumped = [](const TChecklist& checklist) {
    TOrderedJson items = TOrderedJson::array();
    for (const TChecklistItem& item : checklist.Items)
      items.push_back({{"id", item.Id},
                       {"category", item.Category},
                       {"task", item.Task},
                       {"rule", item.Rule},
                       {"file", item.File},
                       {"line", item.Line},
                       {"object", item.Object},
                       {"reason", item.Reason},
                       {"done", item.Done}});
    const TOrderedJson document = {
        {"checklistVersion", 1}, {"folder", checklist.Folder}, {"items", items}};
    return document.dump(2, ' ', false, TOrderedJson::error_handler_t::replace) + "\n";
  };
  const TChecklistItem odd{"0a", "c\"q\"",        "t\\b", "",  "f\tx\x01",
                           -3,   "\xE9t\xC3\xA9", "r\n",  true};
  // The folder is a path every platform can spell; bytes that are not
  // UTF-8 stand in the object's name.
  for (const TChecklist& checklist :
       {TChecklist{"", {}}, TChecklist{"\xC3\xA9\"", {odd}}, TChecklist{"", {odd, odd, {}}}})
    EXPECT_EQ(ChecklistText(checklist), dumped(checklist));
}

// A run's checklist goes to its file as it is made: the same text, on a
// name that must be free, and nothing left of a file that failed part-way.
TEST(Checklist, RunChecklistIsCreatedExclusivelyAndWhole) {
#ifdef _WIN32
  GTEST_SKIP() << "the cases spell POSIX paths";
#endif
  const testkit::TTempDir dir;
  const std::string path = dir / "c.json";
  std::vector<TFollowUp> many;
  for (int i = 0; i < 3000; ++i)  // more than one block of text
    many.push_back({"/app/F" + std::to_string(i % 7) + ".dfm", i, CategoryNoConnection,
                    "q" + std::to_string(i) + " had DatabaseName", "rule", i, "q", "no alias"});
  CreateRunChecklist(DefaultFileSystem(), path, many, "/app");
  EXPECT_EQ(testkit::ReadFileBytes(path), ChecklistText(ChecklistOfRun(many, "/app")));
  EXPECT_THROW(CreateRunChecklist(DefaultFileSystem(), path, Items(), "/app"), EInOutError);
  EXPECT_EQ(testkit::ReadFileBytes(path), ChecklistText(ChecklistOfRun(many, "/app")));

  TFaultyFileSystem faulty(DefaultFileSystem());
  faulty.FailCall(TFileOperation::foWriteStream, 2);
  const std::string cut = dir / "cut.json";
  EXPECT_THROW(CreateRunChecklist(faulty, cut, many, "/app"), EInOutError);
  EXPECT_FALSE(DefaultFileSystem().FileExists(cut));
}

}  // namespace
}  // namespace migwizard
