/*
 * Tests the folder helpers against three kinds of file system: one that only records which folders
 * CreateFolderPath asks for, the real disk inside a temporary folder, and a faulty wrapper that
 * can fail chosen calls and counts them. The FindFileNoCase test reads that count to show that
 * kept listings list each folder only once.
 */
#include "rtl/FolderUtils.h"

#include <gtest/gtest.h>

#include <set>

#include "testing/FaultyFileSystem.h"
#include "testing/PlantedFiles.h"
#include "testing/TempDir.h"
#include "testing/TempFolderFileSystem.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::TTempFolderFileSystem;
using testkit::WriteFileBytes;

constexpr TPathStyle Posix = TPathStyle::psPosix;
constexpr TPathStyle Windows = TPathStyle::psWindows;

// Records the folders CreateFolderPath asks for; `Existing` ones report "exists".
class TRecordingFileSystem : public TDiskFileSystem {
 public:
  // Each request is recorded before anything else, so the expected lists also show requests that
  // fail, such as the empty path that a leading "\\" or an empty input produces.
  TCreateFolderResult CreateFolder(const std::string& path) override {
    Created.push_back(path);
    if (path.empty())
      return TCreateFolderResult::crFailed;
    // The first request for a path reports "created" and any later one reports "exists", which
    // CreateFolderPath also counts as success.
    return Existing.insert(path).second ? TCreateFolderResult::crCreated
                                        : TCreateFolderResult::crExists;
  }
  std::vector<std::string> Created;
  std::set<std::string> Existing;
};

TEST(FolderUtilsTest, CreateFolderPathWalksFromTheRootDown) {
  struct TCase {
    TPathStyle Style;
    const char* Path;
    bool Result;
    std::vector<std::string> Created;
  };
  // Traced for "C:\\A\\B\\": the delimiter after "C:" ends the root and is skipped, the next two
  // delimiters ask for "C:\\A" and "C:\\A\\B", and the trailing one returns true before the whole
  // path is asked for again. Under the POSIX style "\\" is no separator, so "C:\\A" is a single
  // name.
  const TCase cases[] = {
      {Windows, "C:\\", true, {}},
      {Windows, "C:\\A\\B\\C", true, {"C:\\A", "C:\\A\\B", "C:\\A\\B\\C"}},
      {Windows, "C:\\A\\B\\", true, {"C:\\A", "C:\\A\\B"}},
      {Windows, "\\\\server\\share", false, {""}},
      {Windows, "", false, {""}},
      {Posix, "/", true, {}},
      {Posix, "/a/b/c", true, {"/a", "/a/b", "/a/b/c"}},
      {Posix, "/a/b/", true, {"/a", "/a/b"}},
      {Posix, "rel/x", true, {"rel", "rel/x"}},
      {Posix, "C:\\A", true, {"C:\\A"}},
  };
  for (const TCase& c : cases) {
    TRecordingFileSystem fs;
    // These two already exist, so they still appear in Created but answer "exists".
    fs.Existing = {"C:\\A", "/a"};
    EXPECT_EQ(CreateFolderPath(fs, c.Path, c.Style), c.Result) << c.Path;
    EXPECT_EQ(fs.Created, c.Created) << c.Path;
  }
}

TEST(FolderUtilsTest, CreateFolderPathOnDisk) {
  TTempDir dir;
  TDiskFileSystem fs;
  WriteFileBytes(dir / "A/file", "x");
  EXPECT_TRUE(CreateFolderPath(fs, dir / "A/B/C"));
  EXPECT_TRUE(fs.FolderExists(dir / "A/B/C"));
  EXPECT_TRUE(CreateFolderPath(fs, dir / "A/file"));  // a file counts as existing
  // No folder can be made below a file, so this path fails.
  EXPECT_FALSE(CreateFolderPath(fs, dir / "A/file/D"));
  EXPECT_TRUE(CreateFolderPath(fs, dir.Path().root_path().string()));  // "/" or "C:\\"
}

TEST(FolderUtilsTest, CreateTempFolderTakesTheFirstFreeNumber) {
  TTempDir dir;
  TTempFolderFileSystem fs(dir.Path().string());
  fs.CreateFolder(dir / "$DS1");
  fs.CreateFolder(dir / "$DS2");
  WriteFileBytes(dir / "$DS4", "a file takes a name too");
  // "$DS1" and "$DS2" are folders and "$DS4" is a file, so counting from 1 stops at 3. The next
  // call, with its prefix cut to "$DS", passes 1 to 4 and takes 5, and starting at 10 gives the
  // hexadecimal name "$DSA".
  EXPECT_EQ(CreateTempFolder(fs, "$DS", 1), dir / "$DS3");
  EXPECT_TRUE(fs.FolderExists(dir / "$DS3"));
  EXPECT_EQ(CreateTempFolder(fs, "$DSextra", 1), dir / "$DS5");
  EXPECT_EQ(CreateTempFolder(fs, "$DS", 10), dir / "$DSA");

  // The temporary folder named here does not exist, so creating the first candidate inside it
  // fails and the search stops with "".
  TTempFolderFileSystem missing(dir / "missing");
  EXPECT_EQ(CreateTempFolder(missing, "$DS", 1), "");
  TDiskFileSystem disk;
  TFaultyFileSystem faulty(disk);
  // When the temporary folder lookup fails, no name is tried and the result is "".
  faulty.FailCall(TFileOperation::foTempFolder, 1);
  EXPECT_EQ(CreateTempFolder(faulty, "$DS", 1), "");
}

TEST(FolderUtilsTest, DeleteFolderRemovesTheTreeButNotWhatLinksPointTo) {
  TTempDir dir;
  TDiskFileSystem fs;
  WriteFileBytes(dir / "tree/a.pas", "a");
  WriteFileBytes(dir / "tree/sub/deep/b.pas", "b");
  WriteFileBytes(dir / "outside/precious.pas", "p");
  if (!testkit::MakeLink(dir / "outside", dir / "tree/sub/link"))
    GTEST_SKIP() << "Symbolic links cannot be made on this system";
  EXPECT_TRUE(DeleteFolder(fs, dir / "tree"));
  EXPECT_FALSE(std::filesystem::exists(dir / "tree"));
  EXPECT_EQ(ReadFileBytes(dir / "outside/precious.pas"), "p");
  // The tree is gone, so removing it again fails and reports false.
  EXPECT_FALSE(DeleteFolder(fs, dir / "tree"));
}

TEST(FolderUtilsTest, EmptyPathNeverTouchesTheCurrentFolder) {
  TTempDir dir;
  TDiskFileSystem fs;
  WriteFileBytes(dir / "here.pas", "x");
  const auto saved = std::filesystem::current_path();
  // With the current folder set to dir, an empty path taken as the current folder would delete
  // here.pas. The old current folder is restored before the checks and before dir is removed.
  std::filesystem::current_path(dir.Path());
  const bool contents = DeleteFolderContents(fs, "");
  const bool folder = DeleteFolder(fs, "");
  std::filesystem::current_path(saved);
  EXPECT_FALSE(contents);
  EXPECT_FALSE(folder);
  EXPECT_TRUE(fs.FileExists(dir / "here.pas"));
}

// The same answers with listings kept as without; kept, each folder on the
// way is listed once however many names are looked up in it.
TEST(FolderUtilsTest, FindFileNoCaseGivesTheNameOnDisk) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: there a name's case tells files apart; Windows keeps it as written";
#endif
  TTempDir dir;
  TDiskFileSystem disk;
  // The wrapper passes every call on to the disk and counts it, which the last check reads.
  TFaultyFileSystem fs(disk);
  WriteFileBytes(dir / "Forms/Main.DFM", "");
  WriteFileBytes(dir / "Common/Data.pas", "");
  // Only an existing file is accepted, so a folder with a matching name is passed over and
  // "Forms/Unit1.pas" finds nothing.
  fs.CreateFolder(dir / "Forms/unit1.pas");  // a folder is never the file
  // "forms/../COMMON/data.PAS" resolves part by part: "forms" becomes "Forms", ".." is kept as
  // written because "Forms/.." exists, and "COMMON" and "data.PAS" take the spelling their folders
  // list.
  const std::pair<std::string, std::string> cases[] = {
      {dir / "Forms/Main.DFM", dir / "Forms/Main.DFM"},
      {dir / "Forms/main.dfm", dir / "Forms/Main.DFM"},
      {dir / "FORMS/MAIN.dfm", dir / "Forms/Main.DFM"},
      {dir / "forms/../COMMON/data.PAS", dir / "Forms/../Common/Data.pas"},
      {dir / "Forms/Unit1.pas", ""},
      {dir / "Missing/Main.dfm", ""},
      {"main.dfm", ""},
      {"", ""},
  };
  TFolderListings listings;
  // The same cases run first without listings, then with one shared TFolderListings.
  for (TFolderListings* kept : {static_cast<TFolderListings*>(nullptr), &listings}) {
    SCOPED_TRACE(kept != nullptr ? "listings kept" : "no listings");
    // With listings kept, the second round must not list any folder again.
    for (int round = 0; round < 2; ++round) {
      for (const auto& [path, onDisk] : cases)
        EXPECT_EQ(FindFileNoCase(fs, path, kept), onDisk) << path;
    }
  }
  // Without listings every look-up of a name not spelled as on disk lists
  // the folders on its way again (eight listings a round); with them each
  // folder path once: the work folder, Forms, Forms/.. and Common.
  EXPECT_EQ(fs.Calls(TFileOperation::foListFolder), 2 * 8 + 4);
}

}  // namespace
}  // namespace migwizard
