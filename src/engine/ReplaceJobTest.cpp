#include "engine/ReplaceJob.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/BackupRestore.h"
#include "engine/FollowUpCategories.h"
#include "engine/Replace.h"
#include "engine/Restore.h"
#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"
#include "testing/FaultyFileSystem.h"
#include "testing/FileTree.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testkit::CopyTree;
using testkit::MakeBdeReplacer;
using testkit::ReadFileBytes;
using testkit::ReadTree;
using testkit::TestDataPath;
using testkit::TFileTree;
using testkit::TTempDir;
using testkit::TTempFolderFileSystem;
using testkit::WriteFileBytes;
using testkit::WriteTree;

// Stands for the folder of the run in the expected logs and undo files.
const std::string WorkToken = "$WORK";
const std::string UndoRel = "RBackup/RExpert.reu";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Text naming paths below the folder of the run as "$WORK/dir/file", in the
// platform's spelling of paths.
std::string PlatformSpelling(std::string text, const std::string& work) {
  std::replace(text.begin(), text.end(), '/', static_cast<char>(fs::path::preferred_separator));
  return ReplaceAll(text, WorkToken, work);
}

// The files that name the folder of the run, with that folder (and the
// log's creation date) replaced by fixed text and their paths spelled with
// "/" on every platform.
void NormalizeTree(TFileTree& tree, const std::string& work) {
  for (const char* name : {"Wiz_Log.txt", "RBackup/RExpert.reu", "RBackup/RExpert.sha256",
                           "RBackup/Migration checklist.json"}) {
    const auto file = tree.find(name);
    if (file == tree.end())
      continue;
    // The checklist, a JSON document, spells a backslash of a path twice.
    std::string text = ReplaceAll(file->second, ReplaceAll(work, "\\", "\\\\"), WorkToken);
    text = ReplaceAll(text, work, WorkToken);
    // The JSON document's separators are escaped, and so are its quotes.
    const std::string separator(std::string_view(name).ends_with(".json") ? 2 : 1,
                                static_cast<char>(fs::path::preferred_separator));
    if (fs::path::preferred_separator != '/')
      text = ReplaceAll(text, separator, "/");
    const auto at = text.find("Created at: ");
    if (at != std::string::npos)
      text.replace(at, text.find("\r\n", at) - at, "Created at: <date>");
    file->second = text;
  }
}

// Records the progress of a job as text.
class TRecordingProgress : public TProgressObserver {
 public:
  explicit TRecordingProgress(std::string work) : FWork(std::move(work)) {}
  void Start() override { Events.push_back("start"); }
  void FileStarted(int index, int count, const std::string& fileName) override {
    Events.push_back(std::to_string(index) + "/" + std::to_string(count) + " " +
                     fs::relative(fileName, FWork).generic_string());
  }
  void CopyBackStarted() override { Events.push_back("copy back"); }
  // Asks are counted; the one numbered CancelAtAsk (from 1) is answered yes.
  bool CancelRequested() override { return ++Asks == CancelAtAsk; }
  void PhaseStarted(TJobPhase phase, int total) override {
    static const char* const names[] = {"units", "forms", "replacing"};
    Events.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(total));
  }
  void CopyBackFile(const std::string& fileName) override {
    Events.push_back("replace " + fs::relative(fileName, FWork).generic_string());
    ++CopiedBack;
  }
  // Yes once StopAfterCopyBack files of the copy back were started.
  bool StopRequested() override { return StopAfterCopyBack > 0 && CopiedBack >= StopAfterCopyBack; }
  void Stop() override { Events.push_back("stop"); }

  std::vector<std::string> Events;
  int Asks = 0;
  int CancelAtAsk = 0;
  int CopiedBack = 0;
  int StopAfterCopyBack = 0;

 private:
  std::string FWork;
};

// A fixture project copied into a test folder, with a BDE replacer working
// on it through a file system that can be made to fail.
// The disk, running an action once just before its first look of one kind
// at a chosen path: what a save by another program does at that moment,
// with the disk's own one-look calls (the faulty file system's stand-ins
// go through the general ones).
class THookedDisk : public TTempFolderFileSystem {
 public:
  using TTempFolderFileSystem::TTempFolderFileSystem;

  void BeforeLook(bool readOnlyCheck, std::string path, std::function<void()> action) {
    FReadOnlyCheck = readOnlyCheck;
    FPath = std::move(path);
    FAction = std::move(action);
  }
  bool IsReadOnlyWith(const std::string& path, TFilePermissions permissions) override {
    RunAt(true, path);
    return TTempFolderFileSystem::IsReadOnlyWith(path, permissions);
  }
  TFileStatus StatusOf(const std::string& path) override {
    RunAt(false, path);
    return TTempFolderFileSystem::StatusOf(path);
  }

 private:
  void RunAt(bool readOnlyCheck, const std::string& path) {
    if (FAction && readOnlyCheck == FReadOnlyCheck && path == FPath)
      std::exchange(FAction, nullptr)();
  }

  bool FReadOnlyCheck = false;
  std::string FPath;
  std::function<void()> FAction;
};

class TJobHarness {
 public:
  explicit TJobHarness(const std::string& input) {
    CopyTree(TestDataPath("job/" + input + "/input"), Work);
    fs::create_directories(Temp);
    Options.BackupDir = Dir / "work/RBackup";
  }

  void UseFolder(bool subDirs) {
    Options.Dest = TReplaceDest::rdFolder;
    Options.Directory = Work;
    Options.IncludeSubDirs = subDirs;
  }
  // The project fixture open as a project, with the chosen units.
  void UseProject(std::vector<std::string> units = {"ShopData.pas", "Main.pas", "Orders.pas"}) {
    Options.Dest = TReplaceDest::rdProject;
    UnitNames = std::move(units);
    SetProject(Path("Shop.dpr"), {Path("Shop.dpr"), Path("ShopData.pas"), Path("Main.pas"),
                                  Path("Forms/Orders.pas")});
  }
  // The project open with these modules, the chosen units taken from them.
  void SetProject(const std::string& projectFile, std::vector<std::string> modules) {
    Request.Project = {projectFile, std::move(modules)};
    Request.Units = ProjectUnitPaths(Request.Project, UnitNames);
  }

  // The run, with what it did in Last; what stopped it is thrown.
  bool Replace() {
    Last = migwizard::Replace(*Replacer, Request, Progress);
    RethrowFailure(Last);
    return Last.Succeeded;
  }
  bool Restore(const std::string& undoFile) {
    return RestoreUndoFile(Faulty, undoFile, false, false).Succeeded();
  }

  std::string Path(const std::string& rel) const {
    return (fs::path(Work) / fs::path(rel).make_preferred()).string();
  }
  std::string Read(const std::string& rel) const { return ReadFileBytes(Path(rel)); }
  TFileTree Result() const {
    TFileTree tree = ReadTree(Work);
    NormalizeTree(tree, Work);
    return tree;
  }
  bool TempFolderEmpty() const { return fs::is_empty(Temp); }
  // The state every run leaves, whatever its outcome.
  void ExpectCleanedUp() const { EXPECT_TRUE(TempFolderEmpty()); }

  TTempDir Dir;
  const std::string Work = Dir / "work";
  const std::string Temp = Dir / "tmp";
  THookedDisk Disk{Temp};
  TFaultyFileSystem Faulty{Disk};
  TReplaceRequest Request{TReplaceOptions("BDE/IBX"), {}, {}};
  TReplaceOptions& Options = Request.Options;
  std::vector<std::string> UnitNames;
  std::unique_ptr<TComponentReplacer> Replacer = MakeBdeReplacer(Faulty);
  TProgressObserver* Progress = nullptr;
  TRunResult Last;
};

// The input files of a fixture, as they were before any run.
TFileTree InputTree(const std::string& input) {
  return ReadTree(TestDataPath("job/" + input + "/input"));
}

// Compares a tree with its expected files; MIGWIZARD_UPDATE_EXPECTED=1
// writes the tree as the new expected files instead (check them by eye).
void ExpectTree(const TFileTree& actual, const std::string& expectedDir) {
  if (std::getenv("MIGWIZARD_UPDATE_EXPECTED") != nullptr) {
    WriteTree(expectedDir, actual);
    return;
  }
  const TFileTree expected = ReadTree(expectedDir);
  std::vector<std::string> actualNames, expectedNames;
  for (const auto& entry : actual)
    actualNames.push_back(entry.first);
  for (const auto& entry : expected)
    expectedNames.push_back(entry.first);
  EXPECT_EQ(actualNames, expectedNames);
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found != actual.end()) {
      EXPECT_EQ(found->second, bytes) << name;
    }
  }
}

// The non-empty lines of a log.
std::vector<std::string> LogLines(const std::string& log) {
  TStringList lines;
  lines.SetText(log);
  std::vector<std::string> result;
  for (int i = 0; i < lines.Count(); ++i) {
    if (!lines[i].empty())
      result.push_back(lines[i]);
  }
  return result;
}

struct TScenario {
  const char* Input;
  const char* Expected;
  bool Project;
  bool SubDirs;
};
const TScenario FolderWithSubDirs{"folder", "expected-subdirs", false, true};
const TScenario FolderWithoutSubDirs{"folder", "expected-flat", false, false};
const TScenario ProjectRun{"project", "expected", true, false};
// Units and forms as real projects have them: keyword-like names, damaged
// text, long wrapped parameters in a text and a binary form, LF-only files.
const TScenario FidelityRun{"fidelity", "expected", false, false};

void UseScenario(TJobHarness& job, const TScenario& scenario) {
  if (scenario.Project)
    job.UseProject();
  else
    job.UseFolder(scenario.SubDirs);
}

std::string ExpectedDir(const TScenario& scenario) {
  return TestDataPath(std::string("job/") + scenario.Input + "/" + scenario.Expected);
}

TEST(ReplaceJobEndToEnd, TreesLogsAndUndoFilesMatchTheExpectedOnes) {
  // Windows keeps only the read-only attribute of these: a writable file
  // reads back as writable by all.
  const auto keptPermissions =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  struct TCase {
    TScenario Scenario;
    int ChangedFiles;
  };
  for (const TCase& c : {TCase{FolderWithSubDirs, 5}, TCase{FolderWithoutSubDirs, 2},
                         TCase{ProjectRun, 6}, TCase{FidelityRun, 10}}) {
    SCOPED_TRACE(c.Scenario.Expected);
    TJobHarness job(c.Scenario.Input);
    std::map<std::string, fs::perms> permissions;
    for (const auto& entry : InputTree(c.Scenario.Input)) {
      fs::permissions(job.Path(entry.first), keptPermissions);
      permissions[entry.first] = fs::status(job.Path(entry.first)).permissions();
    }
    UseScenario(job, c.Scenario);
    ASSERT_TRUE(job.Replace());
    EXPECT_EQ(job.Last.ChangeCount, c.ChangedFiles);
    EXPECT_EQ(job.Last.LogPath, job.Path("Wiz_Log.txt"));
    EXPECT_EQ(job.Last.UndoPath, job.Path(UndoRel));
    ExpectTree(job.Result(), ExpectedDir(c.Scenario));
    job.ExpectCleanedUp();
    for (const auto& [name, kept] : permissions)
      EXPECT_EQ(fs::status(job.Path(name)).permissions(), kept) << name;
  }
}

// Main.dfm's query names the alias that the data module's TDatabase defines
// in ShopData.dfm: every run that reads both forms links the two, and a
// project run reads the data module's form also when it converts Main.pas
// alone, leaving the data module as it is.
TEST(ReplaceJobAliases, EveryRunLinksDatasetsToTheDatabaseOfAnotherForm) {
  struct TCase {
    const char* Name;
    std::function<void(TJobHarness&)> Use;
    std::vector<std::string> Untouched;
  };
  const TCase cases[] = {
      {"project run", [](TJobHarness& job) { job.UseProject(); }, {}},
      {"project run converting Main.pas alone",
       [](TJobHarness& job) { job.UseProject({"Main.pas"}); },
       {"ShopData.pas", "ShopData.dfm", "Forms/Orders.pas", "Forms/Orders.dfm"}},
      {"folder run", [](TJobHarness& job) { job.UseFolder(false); }, {}},
      {"folder run with subfolders", [](TJobHarness& job) { job.UseFolder(true); }, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TJobHarness job("project");
    c.Use(job);
    ASSERT_TRUE(job.Replace());
    // The data module's form opens with "inherited": its name is still the root.
    EXPECT_EQ(job.Last.Aliases.Text(), "ShopAlias=dmShop.dbShop\r\n");
    EXPECT_THAT(job.Read("Main.dfm"), HasSubstr("Connection = dmShop.dbShop"));
    const TFileTree input = InputTree("project");
    for (const std::string& rel : c.Untouched)
      EXPECT_EQ(job.Read(rel), input.at(rel)) << rel;
  }
}

// The follow-up of a dropped property comes from what the rules did with
// the object's properties; the run keeps that for its result only when a
// report asks for every change.
TEST(ReplaceJobForms, PropertyChangesAreKeptOnlyWhenEveryChangeIsRecorded) {
  for (const bool recordAll : {false, true}) {
    SCOPED_TRACE(recordAll ? "every change recorded" : "plain run");
    TJobHarness job("folder");
    WriteFileBytes(job.Path("Shop.pas"), "unit Shop;\r\n{$R *.dfm}\r\nuses DBTables;\r\nend.\r\n");
    WriteFileBytes(job.Path("Shop.dfm"),
                   "object Shop: TShop\r\n  object T1: TTable\r\n    TableType = ttParadox\r\n"
                   "  end\r\nend\r\n");
    job.UseFolder(false);
    job.Options.RecordAllChanges = recordAll;
    ASSERT_TRUE(job.Replace());
    const auto table =
        std::find_if(job.Last.Converted.begin(), job.Last.Converted.end(),
                     [](const TConvertedObject& object) { return object.Name == "T1"; });
    ASSERT_NE(table, job.Last.Converted.end());
    EXPECT_EQ((*table).Properties.empty(), !recordAll);
    const auto dropped = std::count_if(
        job.Last.FollowUps.begin(), job.Last.FollowUps.end(), [](const TFollowUp& item) {
          return item.Object == "T1" && item.Reason.find("TableType") != std::string::npos;
        });
    EXPECT_EQ(dropped, 1);
  }
}

// Receives each file's details as the run takes the file.
class TDetailsProgress : public TProgressObserver {
 public:
  void Start() override {}
  void FileStarted(int /*index*/, int /*count*/, const std::string& /*fileName*/) override {}
  void Stop() override {}
  void FileDetails(const std::vector<TConvertedObject>& converted,
                   const std::vector<TUnitAdditions>& additions) override {
    Converted.insert(Converted.end(), converted.begin(), converted.end());
    Additions.insert(Additions.end(), additions.begin(), additions.end());
  }

  std::vector<TConvertedObject> Converted;
  std::vector<TUnitAdditions> Additions;
};

template <typename TObjects>
std::vector<std::string> ObjectNames(const TObjects& objects) {
  std::vector<std::string> names;
  for (const TConvertedObject object : objects)
    names.push_back(ExtractFileName(object.File) + ":" + object.Name);
  return names;
}

// A run without a report keeps of the converted objects only the
// transaction components its follow-ups look for, and of the units'
// additions only the Transaction fields: a unit whose form holds
// one has no follow-up for its Transaction field, one whose form does not
// has, exactly as in a run that lists every object. A run that hands its
// details to its observer keeps the same as a plain run, and the observer
// gets what a listing run holds.
TEST(ReplaceJobForms, ARunListingNoObjectsKeepsWhatItsFollowUpsRead) {
  enum TMode { Plain, Listed, HandedOver };
  std::vector<std::string> followUps[3];
  std::vector<std::string> listedNames;
  std::size_t listedUses = 0;
  for (const TMode mode : {Plain, Listed, HandedOver}) {
    SCOPED_TRACE(mode == Plain    ? "plain run"
                 : mode == Listed ? "every object listed"
                                  : "handed over");
    TJobHarness job("folder");
    job.Replacer->AddTypePair("TIBTransaction", "TVRXTransaction");
    job.Replacer->SetTransactionField("TDatabase", "TVRXConnection", "TVRXTransaction");
    for (const std::string name : {"Shop", "Stock"}) {
      WriteFileBytes(job.Path(name + ".pas"),
                     "unit " + name + ";\r\ninterface\r\nuses DBTables;\r\ntype\r\n  T" + name +
                         " = class(TForm)\r\n    Db: TDatabase;\r\n  end;\r\n"
                         "implementation\r\n{$R *.dfm}\r\nend.\r\n");
    }
    const std::string table = "  object T1: TTable\r\n    TableType = ttParadox\r\n  end\r\n";
    WriteFileBytes(job.Path("Shop.dfm"),
                   "object Shop: TShop\r\n  object Db: TDatabase\r\n  end\r\n"
                   "  object Transaction: TIBTransaction\r\n  end\r\n" +
                       table + "end\r\n");
    WriteFileBytes(job.Path("Stock.dfm"), "object Stock: TStock\r\n" + table + "end\r\n");
    job.UseFolder(false);
    job.Options.RecordRunDetails = mode != Plain;
    job.Options.HoldRunDetails = mode != HandedOver;
    TDetailsProgress details;
    job.Progress = &details;
    ASSERT_TRUE(job.Replace());
    const std::vector<std::string> names = ObjectNames(job.Last.Converted);
    if (mode == Listed) {
      EXPECT_GT(names.size(), 2U);
      listedNames = names;
    } else {
      EXPECT_EQ(names, std::vector<std::string>{"Shop.dfm:Transaction"});
    }
    EXPECT_GT(job.Last.ConvertedObjects, 4);
    // The units' additions: those with a Transaction field, without their
    // uses entries, or all of them.
    const auto& units = job.Last.UnitAdditions;
    EXPECT_EQ(std::all_of(units.begin(), units.end(),
                          [](const TUnitAdditions& unit) {
                            return unit.TransactionLine != 0 && unit.Uses.empty();
                          }),
              mode != Listed);
    if (mode == Listed)
      listedUses = units.size();
    if (mode == HandedOver) {
      EXPECT_EQ(ObjectNames(details.Converted), listedNames);
      EXPECT_EQ(details.Additions.size(), listedUses);
    } else {
      EXPECT_TRUE(details.Converted.empty());
    }
    for (const TFollowUp& item : job.Last.FollowUps)
      followUps[mode].push_back(ExtractFileName(item.File) + ":" + std::to_string(item.Line) +
                                ": " + item.Reason);
    const auto unitsWithoutTheirComponent = [&job](const std::string& unit) {
      return std::count_if(
          job.Last.FollowUps.begin(), job.Last.FollowUps.end(), [&unit](const TFollowUp& item) {
            return item.Category == CategoryTransaction && ExtractFileName(item.File) == unit;
          });
    };
    EXPECT_EQ(unitsWithoutTheirComponent("Shop.pas"), 0);
    EXPECT_EQ(unitsWithoutTheirComponent("Stock.pas"), 1);
  }
  EXPECT_EQ(followUps[Plain], followUps[Listed]);
  EXPECT_EQ(followUps[HandedOver], followUps[Listed]);
}

// A unit saved in the ANSI code page names its form in Windows-1252 ("\xDC"
// is Ü), while the tree, copied to a disk whose names are UTF-8, names the
// file in UTF-8: the form is found under that name and converted with its
// unit. A form found under neither name is named in the log and the
// follow-ups, and the unit is converted all the same.
TEST(ReplaceJobForms, AnEightBitFormNameIsFoundInUtf8OrReported) {
  const std::string formName =
      "\xC3\x9C"
      "ber.dfm";
  for (const bool formOnDisk : {true, false}) {
    SCOPED_TRACE(formOnDisk ? "form on disk" : "no form");
    TJobHarness job("folder");
    WriteFileBytes(job.Path("Kunden.pas"),
                   "unit Kunden;\r\n{$R \xDC"
                   "ber.dfm}\r\nuses DBTables;\r\nend.\r\n");
    const std::string form = job.Work + "/" + formName;
    if (formOnDisk)
      WriteFileBytes(PathOf(form),
                     "object Kunden: TKunden\r\n  object Query1: TQuery\r\n"
                     "  end\r\nend\r\n");
    job.UseFolder(false);
    ASSERT_TRUE(job.Replace());
    EXPECT_THAT(job.Read("Kunden.pas"), HasSubstr("DBAccess"));
    std::vector<std::string> missing;
    for (const TFollowUp& item : job.Last.FollowUps) {
      if (item.Category == "Form file not found")
        missing.push_back(fs::path(item.File).filename().string() + ":" +
                          std::to_string(item.Line) + ": " + item.Reason);
    }
    const std::string log = job.Read("Wiz_Log.txt");
    if (formOnDisk) {
      EXPECT_THAT(ReadFileBytes(PathOf(form)), HasSubstr("object Query1: TVRXQuery"));
      EXPECT_THAT(missing, ::testing::IsEmpty());
      EXPECT_THAT(log, Not(HasSubstr("Form file not found")));
    } else {
      EXPECT_THAT(missing, ::testing::ElementsAre("Kunden.pas:2: the form file " + formName +
                                                  " was not found; its components keep their "
                                                  "old classes"));
      EXPECT_THAT(log, HasSubstr("Form file not found: "));
      EXPECT_THAT(log, HasSubstr(formName));
    }
  }
}

TEST(ReplaceJobBackups, ARunWithoutChangesWritesAnEmptyUndoFileAndTouchesNoOriginal) {
  TJobHarness job("folder");
  fs::remove(job.Path("Customers.pas"));
  fs::remove(job.Path("Customers.dfm"));
  const TFileTree before = ReadTree(job.Work);
  job.UseFolder(false);
  ASSERT_TRUE(job.Replace());
  TFileTree after = ReadTree(job.Work);
  EXPECT_EQ(after.at(UndoRel), "");
  EXPECT_EQ(after.at("RBackup/RExpert.sha256"), "");
  const std::vector<std::string> lines = LogLines(after.at("Wiz_Log.txt"));
  after.erase(UndoRel);
  after.erase("RBackup/RExpert.sha256");
  after.erase("Wiz_Log.txt");
  EXPECT_EQ(after, before);
  EXPECT_THAT(lines, Not(::testing::Contains("Replacing original files with changed versions")));
  EXPECT_THAT(lines, ::testing::Contains("Backup file: " + job.Path(UndoRel)));
  EXPECT_EQ(job.Last.ChangeCount, 0);
}

TEST(ReplaceJobBackups, WithoutBackupsThereIsNoBackupFolderCopyOrUndoFile) {
  TJobHarness job("folder");
  job.UseFolder(true);
  job.Options.MakeBackup = false;
  ASSERT_TRUE(job.Replace());
  EXPECT_FALSE(fs::exists(job.Path("RBackup")));
  EXPECT_EQ(job.Last.UndoPath, "");
  const std::vector<std::string> lines = LogLines(job.Read("Wiz_Log.txt"));
  for (const std::string& line : lines) {
    EXPECT_NE(line, "Creating backup folder");
    EXPECT_THAT(line, Not(HasSubstr("Backup file:")));
  }
  EXPECT_EQ(job.Read("Customers.dfm"),
            ReadFileBytes(ExpectedDir(FolderWithSubDirs) + "/Customers.dfm"));
}

// A copy back that fails part-way puts back the originals already replaced,
// names the file and the reason, and leaves a tree the next run can take.
TEST(ReplaceJobBackups, ACopyBackThatFailsPutsTheReplacedOriginalsBack) {
  TJobHarness job("folder");
  job.UseFolder(true);
  job.Faulty.FailPath(TFileOperation::foRenameFile, job.Path("Reports/Report.pas"));
  std::string message;
  try {
    job.Replace();
  } catch (const EReplaceError& error) {
    message = error.what();
  }
  EXPECT_THAT(message, HasSubstr("\"" + job.Path("Reports/Report.pas") + "\""));
  EXPECT_THAT(message, HasSubstr("Injected fault"));
  job.ExpectCleanedUp();
  const std::vector<std::string> lines = LogLines(job.Read("Wiz_Log.txt"));
  EXPECT_THAT(lines, ::testing::Contains("Failed to replace original file: " +
                                         job.Path("Reports/Report.pas")));
  EXPECT_THAT(lines, ::testing::Contains("Replace failed."));
  const TFileTree input = InputTree("folder");
  for (const auto& [name, bytes] : input)
    EXPECT_EQ(job.Read(name), bytes) << name;

  job.Faulty.ClearFaults();
  ASSERT_TRUE(job.Replace());
  const TFileTree expected = ReadTree(ExpectedDir(FolderWithSubDirs));
  for (const auto& entry : input)
    EXPECT_EQ(job.Read(entry.first), expected.at(entry.first)) << entry.first;
}

// Without backups nothing can be put back: the failure is logged and the
// run's result is false.
TEST(ReplaceJobBackups, WithoutBackupsACopyBackThatFailsMakesTheRunFail) {
  TJobHarness job("folder");
  job.UseFolder(true);
  job.Options.MakeBackup = false;
  job.Faulty.FailPath(TFileOperation::foRenameFile, job.Path("Reports/Report.pas"));
  EXPECT_FALSE(job.Replace());
  EXPECT_THAT(
      LogLines(job.Read("Wiz_Log.txt")),
      ::testing::Contains("Failed to replace original file: " + job.Path("Reports/Report.pas")));
}

// The message of a run that throws, or "" when it does not.
std::string ReplaceMessage(TJobHarness& job) {
  try {
    job.Replace();
  } catch (const Exception& error) {
    return error.what();
  }
  return std::string();
}

// A save made to an original between its conversion and its copy back (an
// append, or an editor's new file renamed over it) is never lost: the copy
// back stops at that file, puts back the ones replaced before it, and says
// which file changed; the next run converts the saved text.
TEST(ReplaceJobSafety, AnOriginalSavedDuringTheRunStopsTheCopyBackAndKeepsTheSave) {
  struct TCase {
    const char* Name;
    std::function<void(const std::string& path)> Save;
  };
  const TCase cases[] = {
      {"appended to",
       [](const std::string& path) { WriteFileBytes(path, ReadFileBytes(path) + "// later\r\n"); }},
      {"saved as a new file renamed over it",
       [](const std::string& path) {
         WriteFileBytes(path + ".new", ReadFileBytes(path) + "// later\r\n");
         fs::rename(path + ".new", path);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TJobHarness job("folder");
    job.UseFolder(true);
    const std::string saved = job.Path("Reports/Report.dfm");  // the last to be copied back
    // The record and the undo file are renamed into place just before the
    // first original is replaced: the save lands then.
    job.Faulty.BeforeCall(TFileOperation::foRenameFile, 2, [&] { c.Save(saved); });
    const std::string message = ReplaceMessage(job);
    EXPECT_THAT(message, HasSubstr("\"" + saved + "\""));
    EXPECT_THAT(message, HasSubstr("changed while the run was working"));
    EXPECT_THAT(message, HasSubstr("put back from their backups (undo file"));
    const TFileTree input = InputTree("folder");
    for (const auto& [name, bytes] : input) {
      const std::string expected = name == "Reports/Report.dfm" ? bytes + "// later\r\n" : bytes;
      EXPECT_EQ(job.Read(name), expected) << name;
    }
    job.ExpectCleanedUp();
    // Nothing stands in the way of the next run, which converts the save.
    ASSERT_TRUE(job.Replace());
    EXPECT_THAT(job.Read("Reports/Report.dfm"), HasSubstr("// later"));
    EXPECT_THAT(job.Read("Reports/Report.dfm"), HasSubstr("TVRX"));
  }
}

// The same on the disk's own calls: a save after the originals were
// checked stops the run before any original is replaced (the backup, a
// second link, would not hold what was read); a save just before its
// original's last look stops the copy back there, and the others go back.
TEST(ReplaceJobSafety, OnTheDiskItselfASaveBeforeTheBackupOrTheLastLookIsKept) {
  struct TCase {
    bool AtReadOnlyCheck;
    const char* Said;
  };
  const TCase cases[] = {
      {true, "no original was replaced"},
      {false, "put back from their backups (undo file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Said);
    TJobHarness job("folder");
    job.UseFolder(true);
    job.Replacer = MakeBdeReplacer(job.Disk);
    const std::string saved = job.Path("Reports/Report.dfm");
    job.Disk.BeforeLook(c.AtReadOnlyCheck, saved,
                        [&] { WriteFileBytes(saved, ReadFileBytes(saved) + "// later\r\n"); });
    const std::string message = ReplaceMessage(job);
    EXPECT_THAT(message, HasSubstr("\"" + saved + "\""));
    EXPECT_THAT(message, HasSubstr("changed while the run was working"));
    EXPECT_THAT(message, HasSubstr(c.Said));
    for (const auto& [name, bytes] : InputTree("folder")) {
      const std::string expected = name == "Reports/Report.dfm" ? bytes + "// later\r\n" : bytes;
      EXPECT_EQ(job.Read(name), expected) << name;
    }
    job.ExpectCleanedUp();
  }
}

// Two runs of two folders into one new backup folder: the second run does
// all its work while the first is between its earlier-run check and its
// backup folder. The first then finds the second's undo file under the
// lock and stops untouched; the second's tree restores.
TEST(ReplaceJobSafety, TwoRunsSharingANewBackupFolderNeverBothWriteTheirUndoFile) {
  TJobHarness first("folder");
  TJobHarness second("folder");
  first.UseFolder(true);
  second.UseFolder(true);
  const std::string shared = first.Dir / "shared-backups";
  first.Options.BackupDir = shared;
  second.Options.BackupDir = shared;
  bool secondConverted = false;
  first.Faulty.BeforeCall(TFileOperation::foCreateFolder, 1,
                          [&] { secondConverted = second.Replace(); });
  const std::string message = ReplaceMessage(first);
  ASSERT_TRUE(secondConverted);
  EXPECT_THAT(message, HasSubstr("already holds the undo file"));
  const TFileTree input = InputTree("folder");
  for (const auto& [name, bytes] : input)
    EXPECT_EQ(first.Read(name), bytes) << name;
  ASSERT_TRUE(second.Restore(JoinPath(shared, UndoFileName)));
  for (const auto& [name, bytes] : input)
    EXPECT_EQ(second.Read(name), bytes) << name;
}

// A copy back that fails while the log cannot be written either (a full
// disk): the originals go back first, and the message names the undo file.
TEST(ReplaceJobSafety, AFailedCopyBackRollsBackEvenWhenTheLogCannotBeWritten) {
  TJobHarness job("folder");
  job.UseFolder(true);
  // From the first original's replacement on (the record and the undo file
  // are renamed into place before it).
  job.Faulty.BeforeCall(TFileOperation::foRenameFile, 3, [&] {
    job.Faulty.FailPath(TFileOperation::foWriteStream, job.Path("Wiz_Log.txt"));
    job.Faulty.FailPath(TFileOperation::foRenameFile, job.Path("Customers.dfm"));
  });
  const std::string message = ReplaceMessage(job);
  EXPECT_THAT(message, HasSubstr("\"" + job.Path("Customers.dfm") + "\""));
  EXPECT_THAT(message, HasSubstr("put back from their backups (undo file \"" +
                                 job.Path("RBackup/RExpert.reu") + "\")"));
  const TFileTree input = InputTree("folder");
  for (const auto& [name, bytes] : input)
    EXPECT_EQ(job.Read(name), bytes) << name;
  job.ExpectCleanedUp();
}

TEST(ReplaceJobNotConverted, ObjectsLeftForFinishingByHandNameTheirFormFile) {
  TJobHarness job("folder");
  WriteFileBytes(job.Path("Reports/Child.pas"), "unit Child;\r\n{$R *.dfm}\r\nend.\r\n");
  // The child position after the type is beyond the form grammar.
  WriteFileBytes(job.Path("Reports/Child.dfm"),
                 "inherited Child: TChild\r\n  object Query1: TQuery [0]\r\n"
                 "    Active = True\r\n  end\r\nend\r\n");
  job.UseFolder(true);
  ASSERT_TRUE(job.Replace());
  const auto& notConverted = job.Last.NotConverted;
  ASSERT_EQ(notConverted.size(), 1u);
  EXPECT_EQ(notConverted[0].File, job.Path("Reports/Child.dfm"));
  EXPECT_EQ(notConverted[0].Name, "Query1");
  EXPECT_EQ(notConverted[0].Line, 2);
  const std::vector<std::string> lines = LogLines(job.Read("Wiz_Log.txt"));
  const auto at =
      std::find(lines.begin(), lines.end(), "Processing file: " + job.Path("Reports/Child.dfm"));
  ASSERT_GT(std::distance(at, lines.end()), 2);
  // The header's new type counts: the form is written, matching its unit.
  EXPECT_EQ(*(at + 1), "1 change(s)");
  EXPECT_EQ(*(at + 2), "Not converted: Query1: TQuery (line 2)");
  EXPECT_THAT(job.Read("Reports/Child.dfm"), HasSubstr("object Query1: TVRXQuery [0]"));
}

// A form damaged before the conversion converts past the damage; the damage
// is named with its file and line, and so is the form, which did not load.
TEST(ReplaceJobNotConverted, ADamagedFormConvertsAndIsNamed) {
  TJobHarness job("folder");
  WriteFileBytes(job.Path("Broken.pas"), "unit Broken;\r\n{$R *.dfm}\r\nend.\r\n");
  WriteFileBytes(job.Path("Broken.dfm"),
                 "object Form1: TForm1\r\n  Caption = 'OK\r\n  object Query1: TQuery\r\n"
                 "  end\r\nend\r\n");
  job.UseFolder(false);
  ASSERT_TRUE(job.Replace());
  EXPECT_THAT(job.Read("Broken.dfm"), HasSubstr("object Query1: TVRXQuery"));
  std::vector<std::string> spots;
  for (const TNotConvertedObject& spot : job.Last.NotConverted)
    spots.push_back(fs::path(spot.File).filename().string() + ": " + NotConvertedLogLine(spot));
  EXPECT_EQ(spots, (std::vector<std::string>{
                       "Broken.dfm: Damaged: a string without its closing quote (line 2)",
                       "Broken.dfm: Damaged: the original form does not load either: Invalid "
                       "form text at line 2, column 13: unterminated string (line 2)"}));
}

// The forms are read back on the threads that converted them, and their
// results taken in list order: on three threads the damaged forms are named
// in the same order, in the log and the list, as on one.
TEST(ReplaceJobNotConverted, DamagedFormsAreNamedInListOrderOnSeveralThreads) {
  std::vector<std::string> spots[2];
  std::vector<std::string> logs[2];
  for (const int jobs : {1, 3}) {
    TJobHarness job("folder");
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
      WriteFileBytes(job.Path(std::string(name) + ".pas"),
                     std::string("unit ") + name + ";\r\n{$R *.dfm}\r\nend.\r\n");
      WriteFileBytes(job.Path(std::string(name) + ".dfm"),
                     std::string("object Form1: TForm1\r\n  Caption = '") + name +
                         (std::string("BDF").find(name[0]) != std::string::npos ? "" : "'") +
                         "\r\n  object Query1: TQuery\r\n  end\r\nend\r\n");
    }
    job.UseFolder(false);
    job.Options.Jobs = jobs;
    ASSERT_TRUE(job.Replace());
    for (const TNotConvertedObject& spot : job.Last.NotConverted) {
      if (spot.Detail.find("does not load") != std::string::npos)
        spots[jobs == 3].push_back(fs::path(spot.File).filename().string());
    }
    for (const std::string& line : LogLines(job.Read("Wiz_Log.txt"))) {
      if (line.find("does not load") != std::string::npos)
        logs[jobs == 3].push_back(line.substr(job.Work.size()));
    }
  }
  EXPECT_EQ(spots[0], (std::vector<std::string>{"B.dfm", "D.dfm", "F.dfm"}));
  EXPECT_EQ(spots[1], spots[0]);
  EXPECT_EQ(logs[0].size(), 6U);  // each spot as found, and in the list left to do
  EXPECT_EQ(logs[1], logs[0]);
}

// Runs that must stop before any original is replaced.
TEST(ReplaceJobErrors, ARunThatCannotGoOnLeavesEveryOriginalAndCleansUp) {
  struct TCase {
    const char* Name;
    std::function<void(TJobHarness&)> Setup;
    std::vector<std::string> Message;  // pieces of the error; $WORK is the work folder
  };
  const auto sameNameForms = [](TJobHarness& job) {
    WriteFileBytes(job.Path("A/One.pas"), "unit One;\r\n{$R Shared.dfm}\r\nend.\r\n");
    WriteFileBytes(job.Path("A/Shared.dfm"), "object A: TForm\r\nend\r\n");
    WriteFileBytes(job.Path("B/Two.pas"), "unit Two;\r\n{$R Shared.dfm}\r\nend.\r\n");
    WriteFileBytes(job.Path("B/Shared.dfm"), "object B: TForm\r\nend\r\n");
    job.UseProject({"One.pas", "Two.pas"});
    job.SetProject(job.Path("Shop.dpr"),
                   {job.Path("Shop.dpr"), job.Path("A/One.pas"), job.Path("B/Two.pas")});
  };
  const TCase cases[] = {
      {"no project",
       [](TJobHarness& job) { job.Request.Units = {job.Path("Main.pas")}; },
       {"No project is open."}},
      {"no folder",
       [](TJobHarness& job) {
         job.UseFolder(true);
         job.Options.Directory.clear();
       },
       {"No folder to convert was given."}},
      {"missing folder",
       [](TJobHarness& job) {
         job.UseFolder(true);
         job.Options.Directory = job.Path("Absent");
       },
       {"Folder \"$WORK/Absent\" does not exist."}},
      {"unit not in the project",
       [](TJobHarness& job) {
         job.UseProject({"Main.pas", "Missing.pas"});
       },
       {"Unit \"Missing.pas\" was not found in the project."}},
      {"two units of one name",
       [](TJobHarness& job) {
         job.UseProject({"Main.pas", "Main.pas"});
         job.SetProject(job.Path("Shop.dpr"), {job.Path("Main.pas"), job.Path("Forms/Main.pas")});
       },
       {"\"$WORK/Main.pas\"", "\"$WORK/Forms/Main.pas\""}},
      {"two forms of one name",
       sameNameForms,
       {"\"$WORK/A/Shared.dfm\"", "\"$WORK/B/Shared.dfm\""}},
#ifndef _WIN32
      // Linux only: a Windows folder cannot hold two such names.
      {"two files of a folder whose paths differ only in case",
       [](TJobHarness& job) {
         job.UseFolder(true);
         WriteFileBytes(job.Path("main.pas"), "unit main;\r\nuses DBTables;\r\nend.\r\n");
       },
       {"\"$WORK/Main.pas\"", "\"$WORK/main.pas\""}},
#endif
      {"no temporary folder",
       [](TJobHarness& job) {
         job.UseProject();
         job.Faulty.FailCall(TFileOperation::foTempFolder, 1);
       },
       {"Failed to create a temporary folder in \""}},
      {"backup folder",
       [](TJobHarness& job) {
         job.UseProject();
         job.Faulty.FailPath(TFileOperation::foCreateFolder, job.Options.BackupDir);
       },
       {"Cannot create the backup folder \""}},
      {"a backup of other bytes in the way",
       [](TJobHarness& job) {
         job.UseProject();
         WriteFileBytes(job.Path("RBackup/Main.~pas"), "an earlier original");
       },
       {"The backup file \"$WORK/RBackup/Main.~pas\" already exists and differs"}},
      {"a file that cannot be read",
       [](TJobHarness& job) {
         job.UseProject();
         job.Faulty.FailPath(TFileOperation::foReadFile, job.Path("Forms/Orders.dfm"));
       },
       {"$WORK/Forms/Orders.dfm"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TJobHarness job("project");
    c.Setup(job);
    TRecordingProgress progress(job.Work);
    job.Progress = &progress;
    const TFileTree before = ReadTree(job.Work);
    std::string message;
    try {
      job.Replace();
    } catch (const Exception& error) {
      message = error.what();
    }
    for (const std::string& piece : c.Message)
      EXPECT_THAT(message, HasSubstr(PlatformSpelling(piece, job.Work)));
    const TFileTree after = ReadTree(job.Work);
    for (const auto& [name, bytes] : before)
      EXPECT_EQ(after.at(name), bytes) << name;
    EXPECT_EQ(after.count(UndoRel), 0u);
    job.ExpectCleanedUp();
    if (!progress.Events.empty()) {
      EXPECT_EQ(progress.Events.back(), "stop");
    }
  }
}

TEST(ReplaceJobProgress, ReportsEachConvertedFileWithTheListsCurrentCount) {
  TJobHarness job("folder");
  job.UseFolder(true);
  TRecordingProgress progress(job.Work);
  job.Progress = &progress;
  ASSERT_TRUE(job.Replace());
  // Each stage's size is known when it begins.
  const std::vector<std::string> expected = {"start",
                                             "units 4",
                                             "0/4 Customers.pas",
                                             "1/5 Plain.pas",
                                             "2/5 Reports/Layout.pas",
                                             "3/6 Reports/Report.pas",
                                             "forms 3",
                                             "4/7 Customers.dfm",
                                             "5/7 Reports/Layout.dfm",
                                             "6/7 Reports/Report.dfm",
                                             "copy back",
                                             "replacing 5",
                                             "replace Customers.pas",
                                             "replace Reports/Layout.pas",
                                             "replace Reports/Report.pas",
                                             "replace Customers.dfm",
                                             "replace Reports/Report.dfm",
                                             "stop"};
  EXPECT_EQ(progress.Events, expected);
}

// The observer is asked before each of the seven files and once before the
// copy back, never after it; a yes at any of those asks ends the run with
// every original as it was, no undo file and a cleaned-up job. A whole run
// counts the form objects it converted.
TEST(ReplaceJobProgress, ACancelBeforeTheCopyBackLeavesEveryOriginalUntouched) {
  struct TCase {
    int CancelAtAsk;
    const char* LastEvent;  // before "stop"
  };
  const TCase cases[] = {
      {1, "units 4"}, {4, "2/5 Reports/Layout.pas"}, {8, "6/7 Reports/Report.dfm"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CancelAtAsk);
    TJobHarness job("folder");
    job.UseFolder(true);
    TRecordingProgress progress(job.Work);
    progress.CancelAtAsk = c.CancelAtAsk;
    job.Progress = &progress;
    EXPECT_THROW(job.Replace(), EReplaceCancelled);
    const TFileTree after = ReadTree(job.Work);
    for (const auto& [name, bytes] : InputTree("folder"))
      EXPECT_EQ(after.at(name), bytes) << name;
    EXPECT_EQ(after.count(UndoRel), 0u);
    EXPECT_EQ(progress.Asks, c.CancelAtAsk);
    ASSERT_GE(progress.Events.size(), 2u);
    EXPECT_EQ(progress.Events[progress.Events.size() - 2], c.LastEvent);
    EXPECT_EQ(progress.Events.back(), "stop");
    job.ExpectCleanedUp();
  }
  TJobHarness whole("folder");
  whole.UseFolder(true);
  TRecordingProgress progress(whole.Work);
  whole.Progress = &progress;
  ASSERT_TRUE(whole.Replace());
  EXPECT_EQ(progress.Asks, 8);
  // Customers.dfm has two objects converted, Report.dfm one.
  EXPECT_EQ(whole.Last.ConvertedObjects, 3);
}

// A stop during the copy back puts the originals already replaced back from
// their backups, as a failed copy back does; the undo file stays.
TEST(ReplaceJobProgress, AStopDuringTheCopyBackPutsTheReplacedOriginalsBack) {
  TJobHarness job("folder");
  job.UseFolder(true);
  TRecordingProgress progress(job.Work);
  progress.StopAfterCopyBack = 2;
  job.Progress = &progress;
  std::string message;
  try {
    job.Replace();
  } catch (const EReplaceCancelled& error) {
    message = error.what();
  }
  EXPECT_THAT(message, HasSubstr("originals already replaced were put back"));
  EXPECT_EQ(progress.CopiedBack, 2);
  const TFileTree after = ReadTree(job.Work);
  for (const auto& [name, bytes] : InputTree("folder"))
    EXPECT_EQ(after.at(name), bytes) << name;
  EXPECT_EQ(after.count(UndoRel), 1u);
  job.ExpectCleanedUp();
}

// A run on several threads reports and asks exactly as a run on one: the
// same events in the same order and the same asks, also when a cancel stops it.
TEST(ReplaceJobProgress, FourThreadsReportAndCancelAsOne) {
  for (const int cancelAtAsk : {0, 4, 8}) {
    SCOPED_TRACE(cancelAtAsk);
    std::vector<std::string> events[2];
    int asks[2] = {0, 0};
    for (const int jobs : {1, 4}) {
      TJobHarness job("folder");
      job.UseFolder(true);
      job.Options.Jobs = jobs;
      TRecordingProgress progress(job.Work);
      progress.CancelAtAsk = cancelAtAsk;
      job.Progress = &progress;
      if (cancelAtAsk == 0)
        EXPECT_TRUE(job.Replace());
      else
        EXPECT_THROW(job.Replace(), EReplaceCancelled);
      events[jobs == 4] = progress.Events;
      asks[jobs == 4] = progress.Asks;
    }
    EXPECT_EQ(events[1], events[0]);
    EXPECT_EQ(asks[1], asks[0]);
  }
}

// Whether two texts naming paths name the same ones. Windows ignores the
// case of names: a failed look-up of a form's name on disk leaves it as the
// unit spells it, which names the same file there.
bool SamePaths(const std::string& a, const std::string& b) {
  return NativePathStyle == TPathStyle::psWindows ? SameText(a, b) : a == b;
}

// Fault injection: one failing call of one operation per run, every call of
// every operation in turn. Whatever fails, every original is either as it
// was or fully converted, and the backups with the undo file bring the
// converted ones back; an earlier undo file is replaced whole or not at all.
class TFaultRun {
 public:
  explicit TFaultRun(const TScenario& scenario)
      : FScenario(scenario),
        FInput(InputTree(scenario.Input)),
        FExpected(ReadTree(ExpectedDir(scenario))) {}

  int CallsOfACleanRun(TFileOperation operation) const {
    TJobHarness job(FScenario.Input);
    Prepare(job);
    job.Replace();
    return job.Faulty.Calls(operation);
  }

  void RunFailing(TFileOperation operation, int call) const {
    TJobHarness job(FScenario.Input);
    Prepare(job);
    job.Faulty.FailCall(operation, call);
    try {
      job.Replace();
    } catch (const Exception&) {
      // a failure may end the run; what it leaves is checked below
    }
    EXPECT_EQ(job.Faulty.Failures(), 1);
    job.ExpectCleanedUp();
    const TFileTree after = job.Result();
    // Never a mixed tree: every original as it was, or every one converted.
    bool allOriginal = true;
    bool allConverted = true;
    for (const auto& [name, bytes] : FInput) {
      allOriginal = allOriginal && after.at(name) == bytes;
      allConverted = allConverted && after.at(name) == FExpected.at(name);
    }
    EXPECT_TRUE(allOriginal || allConverted);
    for (const auto& entry : after)
      EXPECT_EQ(entry.first.find(".~mw"), std::string::npos) << entry.first;
    // The earlier run's undo file stays, makes way, or is replaced whole.
    const auto undo = after.find(UndoRel);
    if (undo != after.end()) {
      EXPECT_TRUE(undo->second == OldUndo || SamePaths(undo->second, FExpected.at(UndoRel)))
          << undo->second;
    }
    if (!allOriginal)
      ExpectRestorable(job);
  }

 private:
  // An earlier run that changed nothing: restored by definition, so it makes
  // way for the new run.
  static constexpr const char* OldUndo = "";

  void Prepare(TJobHarness& job) const {
    UseScenario(job, FScenario);
    WriteFileBytes(job.Path(UndoRel), OldUndo);
  }

  void ExpectRestorable(TJobHarness& job) const {
    job.Faulty.ClearFaults();
    ASSERT_TRUE(job.Restore(job.Path(UndoRel)));
    for (const auto& [name, bytes] : FInput)
      EXPECT_EQ(job.Read(name), bytes) << name;
  }

  TScenario FScenario;
  TFileTree FInput;
  TFileTree FExpected;
};

TEST(ReplaceJobFaults, AFailingFileOperationLeavesOriginalsWholeAndRestorable) {
  const std::pair<TFileOperation, const char*> operations[] = {
      {TFileOperation::foReadFile, "read"},
      {TFileOperation::foWriteFile, "write"},
      {TFileOperation::foOpenForWriting, "create"},
      {TFileOperation::foWriteStream, "write stream"},
      {TFileOperation::foCreateNewFile, "create new"},
      {TFileOperation::foCopyFile, "copy (backup, copy back)"},
      {TFileOperation::foRenameFile, "rename"},
      {TFileOperation::foListFolder, "list folder"},
      {TFileOperation::foFolderExists, "folder exists"},
      {TFileOperation::foCreateFolder, "create folder"},
      {TFileOperation::foLockFolder, "lock folder"}};
  for (const TScenario& scenario : {FolderWithSubDirs, ProjectRun}) {
    const TFaultRun run(scenario);
    for (const auto& [operation, name] : operations) {
      const int calls = run.CallsOfACleanRun(operation);
      EXPECT_GT(calls, 0) << name;
      for (int call = 1; call <= calls; ++call) {
        SCOPED_TRACE(std::string(scenario.Expected) + ": " + name + " #" + std::to_string(call));
        run.RunFailing(operation, call);
      }
    }
  }
}

}  // namespace
}  // namespace migwizard
