// The user's tree survives ordinary mistakes and hostile trees. Each row sets
// up a copy of an example project, runs the command, checks its refusal or
// result, then restores what the run left an undo file for, after which every
// original holds its first bytes again and nothing outside the tree changed.
//
// As root, the command runs as an unprivileged user (setpriv), so read-only
// and unreadable files mean what they mean to a user. That user may not reach
// the build folder (a 0700 checkout): the command and the build's libraries it
// loads are copied to a folder of their own first.
//
// The trees are made with POSIX calls (tmpfs mounts, FIFOs, flock, setpriv,
// permission bits): on Windows one test says so and skips.
#ifdef _WIN32
#include <gtest/gtest.h>

TEST(HostileTrees, LinuxOnly) {
  GTEST_SKIP() << "Linux only: tmpfs mounts, FIFOs, flock, setpriv and permission bits";
}
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "testing/TempDir.h"

namespace migwizard::testkit {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
// A process number above any the system gives out: a "killed run".
constexpr const char* DeadProcess = "99999999";

bool CanSwitchUser() {
  return geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0;
}

// The libraries of the build folder that the command loads, as ldd lists them.
std::vector<fs::path> BuildLibraries(const fs::path& program, const fs::path& buildFolder) {
  std::vector<fs::path> libraries;
  std::istringstream lines(RunShellLine("ldd " + ShellWord(program.string())).Output);
  for (std::string line; std::getline(lines, line);) {
    const auto arrow = line.find("=> ");
    if (arrow == std::string::npos)
      continue;
    const std::string path = line.substr(arrow + 3, line.find(" (") - arrow - 3);
    if (path.starts_with(buildFolder.string()))
      libraries.emplace_back(path);
  }
  return libraries;
}

// The command copied, with the build's libraries, to a folder that every
// user may enter; the folder goes when the tests end.
struct TReachableCommand {
  TTempDir Dir;
  std::string Program;
  TReachableCommand() {
    const fs::path built = MIGWIZARD_CLI_PATH;
    const fs::path buildFolder = built.parent_path().parent_path().parent_path();
    fs::permissions(Dir.Path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    Program = Dir / "migwizard";
    fs::copy_file(built, Program);
    for (const fs::path& library : BuildLibraries(built, buildFolder))
      fs::copy_file(library, Dir.Path() / library.filename());
  }
};

// How a row runs the command: the copy's path, where its libraries lie.
std::string CommandAsNobody() {
  static const TReachableCommand command;
  return "LD_LIBRARY_PATH=" + ShellWord(command.Dir.Path().string()) +
         " setpriv --reuid=65534 --regid=65534 --clear-groups timeout 60 " +
         ShellWord(command.Program);
}

std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = ReadFileBytes(entry.path());
  }
  return files;
}

// One row's world: a temporary folder with the example project, a folder
// outside it that no run may touch, and the system temporary folder of the
// runs.
class TWork {
  TTempDir FDir;  // first: the members below live in it

 public:
  explicit TWork(const std::string& example)
      : App(CopyExample(FDir, example)), Pristine(Snapshot(App)) {
    WriteFileBytes(Outside(), "not the tool's");
    fs::create_directories(Temp());
  }
  ~TWork() {
    if (FMounted)
      umount2(FMount.c_str(), MNT_DETACH);
    if (FLock >= 0)
      close(FLock);
    // Restore permissions so the folder can be removed.
    for (const auto& entry : fs::recursive_directory_iterator(
             FDir.Path(), fs::directory_options::skip_permission_denied)) {
      std::error_code ec;
      if (entry.is_directory(ec) && !entry.is_symlink(ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }

  std::string Path(const std::string& rel) const { return (fs::path(App) / rel).string(); }
  std::string Outside() const { return FDir / "outside/precious.txt"; }
  std::string Temp() const { return FDir / "tmp"; }
  std::string Undo() const { return Path("RBackup/RExpert.reu"); }
  const TTempDir& Dir() const { return FDir; }

  // Runs the command; "$APP" in the arguments stands for the project folder.
  TRun Run(std::string arguments) {
    for (auto at = arguments.find("$APP"); at != std::string::npos; at = arguments.find("$APP"))
      arguments.replace(at, 4, ShellWord(App));
    const std::string prefix =
        "TMPDIR=" + ShellWord(FTempDir.empty() ? Temp() : FTempDir) + " " + Environment + " ";
    if (!CanSwitchUser())
      return RunCli(arguments, "", prefix + "timeout 60 ");
    GiveToNobody();
    return RunShellLine(prefix + CommandAsNobody() + " " + arguments + " 2>&1");
  }

  // Holds the lock a run takes on the project folder.
  void LockProjectFolder() {
    FLock = open(App.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(FLock, LOCK_EX | LOCK_NB), 0);
  }

  void UnlockProjectFolder() {
    close(FLock);
    FLock = -1;
  }

  // Mounts a small file system of its own for the runs' temporary folder;
  // false where this process may not mount.
  bool MountTemp(const std::string& size) {
    FMount = FDir / "tmpfs";
    fs::create_directories(FMount);
    const std::string options = "size=" + size + ",mode=1777";
    FMounted = mount("tmpfs", FMount.c_str(), "tmpfs", 0, options.c_str()) == 0;
    FTempDir = FMount;
    return FMounted;
  }
  const std::string& MountPoint() const { return FMount; }

  std::string App;
  std::map<std::string, std::string> Pristine;
  // Settings the command runs with ("NAME=value ..."), TMPDIR's over the row's.
  std::string Environment;

 private:
  void GiveToNobody() const {
    chown(FDir.Path().c_str(), Nobody, Nobody);
    for (const auto& entry : fs::recursive_directory_iterator(
             FDir.Path(), fs::directory_options::skip_permission_denied)) {
      if (entry.path().string().starts_with(FMount) && !FMount.empty())
        continue;
      lchown(entry.path().c_str(), Nobody, Nobody);
    }
  }

  int FLock = -1;
  std::string FMount;
  std::string FTempDir;
  bool FMounted = false;
};

const std::string ProjectRun = "replace --bde --project $APP/OrderDesk.dpr";
const std::string FolderRun = "replace --bde --folder $APP --subdirs";

void Succeed(TWork& work, const std::string& arguments) {
  const TRun run = work.Run(arguments);
  ASSERT_EQ(run.Status, 0) << arguments << "\n" << run.Output;
}

// Restores what the run left an undo file for, then compares every original.
void ExpectOriginalsBack(TWork& work) {
  // Only an undo file the run wrote: not a link or FIFO a row planted.
  if (fs::is_regular_file(fs::symlink_status(work.Undo()))) {
    const TRun restore = work.Run("restore " + ShellWord(work.Undo()));
    EXPECT_EQ(restore.Status, 0) << restore.Output;
  }
  for (const auto& [rel, bytes] : work.Pristine)
    EXPECT_EQ(ReadFileBytes(work.Path(rel)), bytes) << rel;
  EXPECT_EQ(ReadFileBytes(work.Outside()), "not the tool's");
}

// Fills a file system up to its last byte.
void FillUp(const std::string& folder) {
  const std::string command =
      "dd if=/dev/zero of=" + ShellWord(folder + "/filler") + " bs=1k >/dev/null 2>&1";
  [[maybe_unused]] const int status = std::system(command.c_str());
}

void Plant(const std::string& link, const std::string& target) {
  fs::create_directories(fs::path(link).parent_path());
  fs::create_symlink(target, link);
}

// The files hold what they held before the run, with no restore.
void ExpectUnchanged(const TWork& work, const std::vector<std::string>& files) {
  for (const std::string& rel : files)
    EXPECT_EQ(ReadFileBytes(work.Path(rel)), work.Pristine.at(rel)) << rel;
}

void ExpectWhole(const TWork& work) {
  for (const auto& [rel, bytes] : work.Pristine)
    EXPECT_EQ(ReadFileBytes(work.Path(rel)), bytes) << rel;
}

// Takes the unit Forms/Orders.pas and its form away: the project still names them.
void LoseOrdersUnit(TWork& work) {
  for (const char* rel : {"Forms/Orders.pas", "Forms/Orders.dfm"}) {
    fs::remove(work.Path(rel));
    work.Pristine.erase(rel);
  }
}

// Main and Orders were converted, DataMod was not.
void ExpectMainAndOrdersOnly(TWork& work) {
  for (const char* rel : {"Main.pas", "Forms/Orders.pas"})
    EXPECT_NE(ReadFileBytes(work.Path(rel)), work.Pristine.at(rel)) << rel;
  ExpectUnchanged(work, {"DataMod.pas", "DataMod.dfm"});
}

// Cuts the binary form Main.dfm short: it can no longer be read as a form.
void DamageMainForm(TWork& work) {
  std::string& form = work.Pristine.at("Main.dfm");
  form.resize(40);
  WriteFileBytes(work.Path("Main.dfm"), form);
}

struct TCase {
  const char* Name;
  const char* Example;
  std::function<void(TWork&)> Setup;
  std::string Arguments;
  int Status;
  std::string Says;  // "$APP" stands for the project folder
  std::function<void(TWork&)> Check = nullptr;
  bool NeedsUser = false;  // meaningful only without root's privileges
};

const TCase Cases[] = {
    {"a second run over a converted tree", "bde-app",
     [](TWork& work) { Succeed(work, ProjectRun); }, ProjectRun, 1,
     "already holds the undo file \"$APP/RBackup/RExpert.reu\""},
    {"replace, restore, replace", "bde-app",
     [](TWork& work) {
       Succeed(work, ProjectRun);
       Succeed(work, "restore $APP/RBackup/RExpert.reu");
     },
     ProjectRun, 0, "Files changed: 6"},
    {"both families in one run", "ibx-app", nullptr, "replace --bde --ibx --folder $APP --subdirs",
     0, "Files changed: 6",
     [](TWork& work) {
       for (const char* unit : {"Main.pas", "DataMod.pas", "Forms/Movements.pas"}) {
         const std::string text = ReadFileBytes(work.Path(unit));
         EXPECT_EQ(text.find(": TIBQuery"), std::string::npos) << unit;
         EXPECT_EQ(text.find(": TQuery"), std::string::npos) << unit;
       }
     }},
    {"another run holds the folder", "bde-app", [](TWork& work) { work.LockProjectFolder(); },
     ProjectRun, 1, "Another run is working on the folder \"$APP\"",
     [](TWork& work) {
       EXPECT_FALSE(fs::exists(work.Path("Wiz_Log.txt")));
       EXPECT_FALSE(fs::exists(work.Path("RBackup")));
     }},
    {"a read-only original", "bde-app",
     [](TWork& work) { fs::permissions(work.Path("Forms/Orders.pas"), fs::perms::owner_read); },
     ProjectRun, 1, "File \"$APP/Forms/Orders.pas\" is read-only"},
    {"a read-only subfolder", "bde-app",
     [](TWork& work) {
       fs::permissions(work.Path("Forms"), fs::perms::owner_read | fs::perms::owner_exec);
     },
     FolderRun, 1, "Folder \"$APP/Forms\" is read-only"},
    {"an unreadable subfolder", "bde-app",
     [](TWork& work) { fs::permissions(work.Path("Forms"), fs::perms::none); }, FolderRun, 1,
     "Cannot read folder \"$APP/Forms\"", nullptr, true},
    {"an unreadable unit", "bde-app",
     [](TWork& work) { fs::permissions(work.Path("Main.pas"), fs::perms::none); }, FolderRun, 1,
     "\"$APP/Main.pas\"", nullptr, true},
    {"a FIFO named like a unit", "bde-app",
     [](TWork& work) { ASSERT_EQ(mkfifo(work.Path("Pipe.pas").c_str(), 0666), 0); }, FolderRun, 1,
     "\"$APP/Pipe.pas\". It is not a regular file."},
    {"a FIFO where the undo file is", "bde-app",
     [](TWork& work) {
       fs::create_directories(work.Path("RBackup"));
       ASSERT_EQ(mkfifo(work.Undo().c_str(), 0666), 0);
     },
     ProjectRun, 1, "already holds the undo file"},
    {"a NUL byte in a text form", "bde-app",
     [](TWork& work) {
       WriteFileBytes(work.Path("Extra.pas"), "unit Extra;\r\n{$R Extra.dfm}\r\nend.\r\n");
       WriteFileBytes(work.Path("Extra.dfm"),
                      std::string("object Extra: TForm\r\n  Caption = 'a\0b'\r\nend\r\n", 45));
     },
     FolderRun, 1, "\"$APP/Extra.dfm\" holds a NUL byte at offset 35"},
    {"\"=\" in a path", "bde-app",
     [](TWork& work) {
       const std::string moved = work.Dir() / "my=app";
       fs::rename(work.App, moved);
       work.App = moved;
     },
     ProjectRun, 1, "cannot be recorded in the undo file"},
    {"a line break in a path", "bde-app",
     [](TWork& work) {
       const std::string moved = work.Dir() / "my\napp";
       fs::rename(work.App, moved);
       work.App = moved;
     },
     FolderRun, 1, "cannot be recorded in the undo file"},
    {"a link planted at the log's name", "bde-app",
     [](TWork& work) { Plant(work.Path("Wiz_Log.txt"), work.Outside()); }, ProjectRun, 1,
     "The log file \"$APP/Wiz_Log.txt\" exists and was not written by this tool"},
    {"a link planted at a backup's name", "bde-app",
     [](TWork& work) { Plant(work.Path("RBackup/DataMod.~pas"), work.Outside()); }, ProjectRun, 1,
     "The backup file \"$APP/RBackup/DataMod.~pas\" already exists"},
    {"a link planted at a backup subfolder's name", "bde-app",
     [](TWork& work) {
       Plant(work.Path("RBackup/Forms"), fs::path(work.Outside()).parent_path().string());
     },
     FolderRun, 1, "\"$APP/RBackup/Forms\" in the backup folder is not a folder",
     [](TWork& work) {
       EXPECT_FALSE(fs::exists(fs::path(work.Outside()).parent_path() / "Orders.~pas"));
     }},
    {"a link planted at the undo file's name", "bde-app",
     [](TWork& work) { Plant(work.Undo(), work.Outside()); }, ProjectRun, 1,
     "already holds the undo file"},
    {"links planted at temporary names of older versions", "bde-app",
     [](TWork& work) {
       Plant(work.Path("DataMod.pas.mwtmp"), work.Outside());
       Plant(work.Path("RBackup/RExpert.reu.mwtmp"), work.Outside());
       Plant(work.Path("RBackup/DataMod.~pas.mwtmp"), work.Outside());
     },
     ProjectRun, 0, "Files changed: 6",
     [](TWork& work) { EXPECT_TRUE(fs::is_symlink(work.Path("DataMod.pas.mwtmp"))); }},
    {"a unit that is a link", "bde-app",
     [](TWork& work) {
       const std::string real = work.Dir() / "shared/DataMod.pas";
       fs::create_directories(fs::path(real).parent_path());
       fs::rename(work.Path("DataMod.pas"), real);
       fs::create_symlink(real, work.Path("DataMod.pas"));
     },
     ProjectRun, 0, "Files changed: 6",
     [](TWork& work) {
       EXPECT_TRUE(fs::is_symlink(work.Path("DataMod.pas")));
       EXPECT_NE(ReadFileBytes(work.Path("DataMod.pas")).find("TVRXQuery"), std::string::npos);
     }},
    {"a UTF-16 big-endian unit", "bde-app",
     [](TWork& work) {
       WriteFileBytes(work.Path("Wide.pas"), std::string("\xFE\xFF\0u\0n\0i\0t", 10));
     },
     FolderRun, 0, "Files skipped: 1\n  $APP/Wide.pas: UTF-16 big-endian text is not supported"},
    {"what a killed run left behind", "bde-app",
     [](TWork& work) {
       WriteFileBytes(work.Temp() + "/$DS7/migwizard-" + DeadProcess + ".run", "");
       WriteFileBytes(work.Temp() + "/$DS8/mine.txt", "a user's folder");
       WriteFileBytes(work.Path(std::string("DataMod.pas.~mw") + DeadProcess + "-3.tmp"), "x");
       WriteFileBytes(work.Path("DataMod.pas.~mwnotes.tmp"), "a user's file");
     },
     ProjectRun, 0, "Files changed: 6",
     [](TWork& work) {
       EXPECT_FALSE(fs::exists(work.Temp() + "/$DS7"));
       EXPECT_TRUE(fs::exists(work.Temp() + "/$DS8/mine.txt"));
       EXPECT_FALSE(fs::exists(work.Path(std::string("DataMod.pas.~mw") + DeadProcess + "-3.tmp")));
       EXPECT_TRUE(fs::exists(work.Path("DataMod.pas.~mwnotes.tmp")));
     }},
    {"a name the undo file cannot hold on a unit left unchanged", "bde-app",
     [](TWork& work) {
       WriteFileBytes(work.Path("===mnutils.pas"),
                      "unit mnutils;\r\ninterface\r\nimplementation\r\nend.\r\n");
     },
     FolderRun, 0, "Files changed: 6",
     [](TWork& work) { EXPECT_TRUE(fs::exists(work.Path("===mnutils.pas"))); }},
    {"an excluded folder and file", "bde-app", nullptr,
     FolderRun + " --exclude FORMS --exclude '**/*.DPR'", 0,
     "$APP/Forms/: matches the exclusion \"FORMS\"",
     [](TWork& work) {
       ExpectUnchanged(work, {"Forms/Orders.pas", "OrderDesk.dpr"});
     }},
    {"an excluded form leaves its unit out", "bde-app", nullptr,
     ProjectRun + " --exclude forms/orders.DFM", 0,
     "$APP/Forms/Orders.pas: paired with \"$APP/Forms/Orders.dfm\", which is "
     "excluded",
     [](TWork& work) {
       ExpectUnchanged(work, {"Forms/Orders.pas", "Forms/Orders.dfm"});
     }},
    {"a damaged form stops the run, naming --skip-damaged", "bde-app", DamageMainForm, FolderRun, 1,
     "Nothing was changed. --skip-damaged converts the other files"},
    {"a damaged form with --skip-damaged", "bde-app", DamageMainForm, FolderRun + " --skip-damaged",
     0, "$APP/Main.pas: paired with \"$APP/Main.dfm\", which is damaged",
     [](TWork& work) {
       ExpectUnchanged(work, {"Main.pas"});
       EXPECT_NE(ReadFileBytes(work.Path("DataMod.pas")), work.Pristine.at("DataMod.pas"));
     }},
    // --units names units as the project file does: unit name, file name or
    // path with either separator, letters in any case.
    {"--units by unit name and Windows path", "bde-app", nullptr,
     ProjectRun + " --units 'main,FORMS\\Orders.pas'", 0, "Files changed: 4",
     ExpectMainAndOrdersOnly},
    {"--units by file name and path", "bde-app", nullptr,
     ProjectRun + " --units Main.PAS,forms/orders.pas", 0, "Files changed: 4",
     ExpectMainAndOrdersOnly},
    {"--units naming no unit of the project", "bde-app", nullptr,
     ProjectRun + " --units Main,Nowhere", 1, "Unit \"Nowhere\" was not found in the project."},
    {"a unit whose file is missing is left out", "bde-app", LoseOrdersUnit, ProjectRun, 0,
     "warning: unit \"Forms\\Orders.pas\" of the project was not found; left out"},
    {"a unit named by --units whose file is missing", "bde-app", LoseOrdersUnit,
     ProjectRun + " --units Main,Orders", 0,
     "warning: unit \"Forms\\Orders.pas\" of the project was not found; left out",
     [](TWork& work) { ExpectUnchanged(work, {"DataMod.pas"}); }},
    {"a dry run beside an unrestored run warns", "bde-app",
     [](TWork& work) { Succeed(work, ProjectRun); }, ProjectRun + " --dry-run", 0,
     "a run that is not a dry run would stop here"},
    {"a dry run says what would change", "bde-app", nullptr, ProjectRun + " --dry-run", 0,
     "Dry run: no file was changed. 6 files would change.\n", ExpectWhole},
    {"a report that cannot be written stops the run first", "bde-app", nullptr,
     ProjectRun + " --report $APP/no/such/report.json", 1, "Cannot write the report",
     [](TWork& work) { EXPECT_FALSE(fs::exists(work.Path("RBackup"))); }},
    {"SIGINT while converting", "bde-app",
     [](TWork& work) { work.Environment = "MIGWIZARD_TEST_SIGNAL=file:3:INT"; }, FolderRun, 130,
     "Stopped by SIGINT.\nThe run was cancelled; no original file was changed.", ExpectWhole},
    {"SIGTERM during the copy back", "bde-app",
     [](TWork& work) { work.Environment = "MIGWIZARD_TEST_SIGNAL=copy-back:3:TERM"; }, FolderRun,
     143, "the originals already replaced were put back from their backups", ExpectWhole},
};

// Rows of undo files and backups that are not a run's own, restores and
// replaces over one tree, and what killed or moved runs leave.
std::string DeadTemp(const std::string& path) {
  return path + ".~mw" + DeadProcess + "-80.tmp";
}

void PlantUndoFile(const std::string& undoFile, const std::string& original,
                   const std::string& backup) {
  WriteFileBytes(undoFile, original + "=" + backup + "\r\n");
}

const TCase RecordCases[] = {
    {"a stray undo file naming an original as its own backup", "bde-app",
     [](TWork& work) {
       PlantUndoFile(work.Path("RExpert.reu"), work.Path("Main.pas"), work.Path("Main.pas"));
     },
     ProjectRun + " --backup-dir $APP", 1, "\"$APP/Main.pas\", which it names as a backup"},
    {"an undo line naming a user's file in the backup folder as its own backup", "bde-app",
     [](TWork& work) {
       WriteFileBytes(work.Path("RBackup/notes.txt"), "a user's notes");
       PlantUndoFile(work.Undo(), work.Path("RBackup/notes.txt"), work.Path("RBackup/notes.txt"));
     },
     ProjectRun, 1, "is not named by that run's record",
     [](TWork& work) {
       EXPECT_EQ(ReadFileBytes(work.Path("RBackup/notes.txt")), "a user's notes");
       fs::remove(work.Undo());
     }},
    {"a backup folder above the tree naming another project's file", "bde-app",
     [](TWork& work) {
       const std::string keep = work.Dir() / "sibling/Keep.pas";
       WriteFileBytes(keep, "another project");
       PlantUndoFile(work.Dir() / "RExpert.reu", keep, keep);
     },
     ProjectRun + " --backup-dir $APP/..", 1, "which it names as a backup",
     [](TWork& work) {
       EXPECT_EQ(ReadFileBytes(work.Dir() / "sibling/Keep.pas"), "another project");
     }},
    {"replace, restore, edit, replace", "bde-app",
     [](TWork& work) {
       Succeed(work, ProjectRun);
       Succeed(work, "restore $APP/RBackup/RExpert.reu");
       const std::string edited = work.Pristine.at("Main.pas") + "// later work\r\n";
       WriteFileBytes(work.Path("Main.pas"), edited);
       work.Pristine["Main.pas"] = edited;
     },
     ProjectRun, 0, "Files changed: 6",
     [](TWork& work) {
       EXPECT_NE(ReadFileBytes(work.Path("Main.pas")).find("// later work"), std::string::npos);
     }},
    {"a line appended to the undo file naming a file the run never wrote", "bde-app",
     [](TWork& work) {
       Succeed(work, ProjectRun);
       const std::string undo = ReadFileBytes(work.Undo());
       WriteFileBytes(work.Undo() + ".kept", undo);
       WriteFileBytes(work.Undo(), undo + work.Dir() / "home/.ssh/authorized_keys" + "=" +
                                       work.Path("RBackup/DataMod.~pas") + "\r\n" +
                                       work.Path("main.pas") + "=" +
                                       work.Path("RBackup/Main.~pas") + "\r\n");
     },
     "restore $APP/RBackup/RExpert.reu", 1, "Restored 6 of 8 files; 2 left as they were:",
     [](TWork& work) {
       EXPECT_FALSE(fs::exists(work.Dir() / "home/.ssh/authorized_keys"));
       EXPECT_FALSE(fs::exists(work.Path("main.pas")));
       fs::rename(work.Undo() + ".kept", work.Undo());
     }},
    {"a restore killed during its copy", "bde-app",
     [](TWork& work) {
       Succeed(work, ProjectRun);
       WriteFileBytes(DeadTemp(work.Path("DataMod.pas")), "half a copy");
     },
     "restore $APP/RBackup/RExpert.reu", 0, "Files were succefully restored.",
     [](TWork& work) { EXPECT_FALSE(fs::exists(DeadTemp(work.Path("DataMod.pas")))); }},
    {"a tree moved together with its backup folder", "bde-app",
     [](TWork& work) {
       Succeed(work, ProjectRun);
       const std::string moved = work.Dir() / "moved";
       fs::rename(work.App, moved);
       work.App = moved;
     },
     "restore $APP/RBackup/RExpert.reu", 0, "Files were succefully restored."},
    {"a restore while a replace with another backup folder holds the tree", "bde-app",
     [](TWork& work) {
       Succeed(work, ProjectRun + " --backup-dir $APP/../elsewhere");
       work.LockProjectFolder();
     },
     "restore $APP/../elsewhere/RExpert.reu", 1, "Another run is working on the folder \"$APP\"",
     [](TWork& work) {
       work.UnlockProjectFolder();
       Succeed(work, "restore $APP/../elsewhere/RExpert.reu");
     }},
    {"a backup folder that is a file", "bde-app",
     [](TWork& work) { WriteFileBytes(work.Path("bk"), "a file"); },
     ProjectRun + " --backup-dir $APP/bk", 1,
     "Cannot create the backup folder \"$APP/bk\". Something that is not a folder has that name."},
    {"a killed run's temporary folder inside the tree", "bde-app",
     [](TWork& work) {
       WriteFileBytes(work.Path(std::string("$DS7/migwizard-") + DeadProcess + ".run"), "");
       WriteFileBytes(work.Path("$DS7/Main.pas"), work.Pristine.at("Main.pas"));
     },
     FolderRun, 0, "Files changed: 6",
     [](TWork& work) {
       EXPECT_EQ(ReadFileBytes(work.Path("$DS7/Main.pas")), work.Pristine.at("Main.pas"));
     }},
};

std::string WithApp(std::string text, const std::string& app) {
  for (auto at = text.find("$APP"); at != std::string::npos; at = text.find("$APP", at + 1))
    text.replace(at, 4, app);
  return text;
}

TEST(HostileTrees, EveryRowRefusesOrConvertsAndEveryOriginalComesBack) {
  std::vector<const TCase*> rows;
  for (const TCase& c : Cases)
    rows.push_back(&c);
  for (const TCase& c : RecordCases)
    rows.push_back(&c);
  for (const TCase* row : rows) {
    const TCase& c = *row;
    SCOPED_TRACE(c.Name);
    if (c.NeedsUser && geteuid() == 0 && !CanSwitchUser())
      continue;
    TWork work(c.Example);
    if (c.Setup)
      c.Setup(work);
    const TRun run = work.Run(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Output;
    EXPECT_NE(run.Output.find(WithApp(c.Says, work.App)), std::string::npos) << run.Output;
    if (c.Check)
      c.Check(work);
    ExpectOriginalsBack(work);
  }
}

// Two runs started together: one converts, the other stops without touching
// anything (it finds the folder locked, or the first run's undo file).
TEST(HostileTrees, TwoRunsAtOnceLeaveOneConversionThatRestores) {
  for (int round = 0; round < 5; ++round) {
    TWork work("bde-app");
    const std::string command = std::string(MIGWIZARD_CLI_PATH) + " " +
                                WithApp(ProjectRun, ShellWord(work.App)) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(("(" + command + " & " + command + "; wait)").c_str()), 0);
    ExpectOriginalsBack(work);
  }
}

// The runs' temporary folder on another file system: converted files are
// copied beside the originals and renamed; when that file system is full, the
// run fails before any original is touched.
TEST(HostileTrees, ATemporaryFolderOnAnotherFileSystemAndAFullOne) {
  {
    TWork work("bde-app");
    if (!work.MountTemp("4m"))
      GTEST_SKIP() << "mounting a tmpfs needs root";
    // Links planted where older versions put their temporary files.
    Plant(work.Path("DataMod.pas.mwtmp"), work.Outside());
    Plant(work.Path("Forms/Orders.dfm.mwtmp"), work.Outside());
    Succeed(work, ProjectRun);
    ExpectOriginalsBack(work);
  }
  {
    // Backups on another file system are copies: a private form's stays
    // private, and the backup folder is no more open than the tree.
    TWork work("bde-app");
    ASSERT_TRUE(work.MountTemp("4m"));
    fs::permissions(work.Path("DataMod.dfm"), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(work.App, fs::perms::owner_all);
    const std::string backups = work.MountPoint() + "/bk";
    Succeed(work, ProjectRun + " --backup-dir " + ShellWord(backups));
    EXPECT_EQ(fs::status(backups + "/DataMod.~dfm").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(backups).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    const TRun restore = work.Run("restore " + ShellWord(backups + "/RExpert.reu"));
    EXPECT_EQ(restore.Status, 0) << restore.Output;
  }
  TWork full("bde-app");
  ASSERT_TRUE(full.MountTemp("16k"));
  FillUp(full.MountPoint());
  const TRun run = full.Run(ProjectRun);
  EXPECT_EQ(run.Status, 1) << run.Output;
  EXPECT_NE(run.Output.find("Replace failed."), std::string::npos) << run.Output;
  EXPECT_FALSE(fs::exists(full.Undo()));
  ExpectOriginalsBack(full);
}

// A report that fails after the copy back (its file system filled up once
// the run had checked it): the summary and the undo file are still printed,
// and the message says that the tree was converted.
TEST(HostileTrees, AReportThatFailsAfterTheCopyBackStillShowsTheConvertedTree) {
  TWork work("bde-app");
  if (!work.MountTemp("16k"))
    GTEST_SKIP() << "mounting a tmpfs needs root";
  FillUp(work.MountPoint());
  work.Environment = "TMPDIR=" + ShellWord(work.Temp());
  const TRun run = work.Run(ProjectRun + " --report " + ShellWord(work.MountPoint() + "/r.json"));
  EXPECT_EQ(run.Status, 1) << run.Output;
  for (const std::string& says : {std::string("Files changed: 6"), "Undo file: " + work.Undo(),
                                  std::string("The tree was converted")})
    EXPECT_NE(run.Output.find(says), std::string::npos) << says << "\n" << run.Output;
  EXPECT_NE(ReadFileBytes(work.Path("Main.pas")), work.Pristine.at("Main.pas"));
  ExpectOriginalsBack(work);
}

// form2text and form2bin write through a temporary file: the input survives
// a full disk even when it is also the output.
TEST(HostileTrees, FormCommandsNeverLeaveAHalfWrittenOutput) {
  TWork work("bde-app");
  if (!work.MountTemp("16k"))
    GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string form = work.MountPoint() + "/Main.dfm";
  fs::copy_file(work.Path("Main.dfm"), form);
  FillUp(work.MountPoint());
  const TRun run = RunCli("form2text " + ShellWord(form) + " " + ShellWord(form));
  EXPECT_EQ(run.Status, 1) << run.Output;
  EXPECT_NE(run.Output.find(form), std::string::npos) << run.Output;
  EXPECT_EQ(ReadFileBytes(form), work.Pristine.at("Main.dfm"));

  fs::remove(work.MountPoint() + "/filler");
  Plant(work.MountPoint() + "/link.txt", work.Outside());
  EXPECT_EQ(
      RunCli("form2text " + ShellWord(form) + " " + ShellWord(work.MountPoint() + "/link.txt"))
          .Status,
      1);
  EXPECT_EQ(ReadFileBytes(work.Outside()), "not the tool's");
  EXPECT_EQ(RunCli("form2text " + ShellWord(form) + " " + ShellWord(form)).Status, 0);
  EXPECT_EQ(ReadFileBytes(form).substr(0, 6), "object");
}

}  // namespace
}  // namespace migwizard::testkit
#endif
