/*
 * Tests the restore against real files in a temporary folder. Each test builds a TRestoreFixture
 * (two converted originals, their backups in RBackup, the undo file naming them and the run's
 * record), spoils one part, runs RestoreUndoFile and checks both the file contents and the
 * problems reported. TFaultyFileSystem wraps the default file system so that a numbered call fails
 * or is preceded by code of the test's own, which reaches the moments between the restore's steps.
 * The table tests build a fresh fixture for each row, so no row sees another's changes.
 */
#include "engine/Restore.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/WrittenFiles.h"
#include "testing/FaultyFileSystem.h"
#include "testing/PlantedFiles.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

// Two converted originals, their backups, the undo file naming them and the
// record of what the run wrote.
struct TRestoreFixture {
  // Members are initialised in declaration order, so Dir must stay above the paths built from it;
  // each path is Dir joined with a relative name, as a string.
  TTempDir Dir;
  std::string Unit = Dir / "src/Unit1.pas";
  std::string Form = Dir / "src/Unit1.dfm";
  std::string UnitBackup = Dir / "RBackup/Unit1.~pas";
  std::string FormBackup = Dir / "RBackup/Unit1.~dfm";
  // The undo file lies in RBackup beside the backups, since a backup outside the undo file's
  // folder is refused.
  std::string UndoFile = Dir / "RBackup/RExpert.reu";

  // The record describes each original with its converted content, so an original counts as edited
  // only when a case writes something else over it.
  TRestoreFixture() {
    WriteFileBytes(Unit, "converted unit");
    WriteFileBytes(Form, "converted form");
    WriteFileBytes(UnitBackup, "original unit");
    WriteFileBytes(FormBackup, "original form");
    // Lines are joined with CR LF here and with LF in PlantBackupBehindLink and the table rows, so
    // both line endings are read.
    WriteUndo(Line(Unit, UnitBackup) + "\r\n" + Line(Form, FormBackup));
    SaveWrittenFiles(
        DefaultFileSystem(), UndoFile,
        {DescribeWrittenFile(Unit, "converted unit"), DescribeWrittenFile(Form, "converted form")});
  }
  // One undo line: the original, "=", then its backup.
  static std::string Line(const std::string& original, const std::string& backup) {
    return original + "=" + backup;
  }
  void WriteUndo(const std::string& text) const { WriteFileBytes(UndoFile, text); }
  // Each call loads into a fresh list and passes the fixture's NoRecord; a test may pass a faulty
  // file system in place of the default one.
  TRestoreResult Restore(bool force = false, TFileSystem& fileSystem = DefaultFileSystem()) const {
    TStringList lines;
    return RestoreUndoFile(fileSystem, UndoFile, lines, force, NoRecord);
  }
  // The user agreed to restore an undo file without a record.
  bool NoRecord = false;
};

// A second restore over files already restored still succeeds and counts both originals.
TEST(Restore, CopiesEveryBackupBackAndCanBeRepeated) {
  TRestoreFixture f;
  for (int run = 1; run <= 2; ++run) {
    const TRestoreResult result = f.Restore();
    EXPECT_TRUE(result.Succeeded()) << run;
    EXPECT_EQ(result.Restored, 2) << run;
    EXPECT_EQ(ReadFileBytes(f.Unit), "original unit");
    EXPECT_EQ(ReadFileBytes(f.Form), "original form");
  }
  // The backup is still there after both runs: it is copied back, not moved.
  EXPECT_EQ(ReadFileBytes(f.UnitBackup), "original unit");
}

// Names as the unit's backup `rel` below a folder of the backup folder that
// is a link to a folder outside it.
void PlantBackupBehindLink(TRestoreFixture& f, const std::string& rel) {
  // RBackup/sub becomes a link to elsewhere, so the backup's path lies inside the backup folder
  // only as written; resolved, it lies outside.
  WriteFileBytes(f.Dir / ("elsewhere/" + rel), "anything");
  std::filesystem::create_symlink(f.Dir / "elsewhere", f.Dir / "RBackup/sub");
  f.UnitBackup = f.Dir / ("RBackup/sub/" + rel);
  // The undo file is rewritten to name the new unit backup beside the unchanged form line.
  f.WriteUndo(f.Line(f.Unit, f.UnitBackup) + "\n" + f.Line(f.Form, f.FormBackup));
}

// Each row spoils the unit's entry in one way; the form is restored in every
// row, so the restore always goes on past the unit.
TEST(Restore, LeavesAndNamesWhatItMustNotOrCannotRestoreAndGoesOn) {
  using std::filesystem::create_symlink;
  // A row: Spoil changes the fresh fixture; UnitAfter is the unit's expected content, or null
  // where it is not read; Reason is a prefix of the expected reason, in which %B stands for the
  // unit's backup path as Spoil left it.
  struct TCase {
    const char* Name;
    std::function<void(TRestoreFixture&)> Spoil;
    bool Force;
    const char* UnitAfter;
    const char* Reason;  // the start of the unit's reason; empty when restored
  };
  // Force is set in the rows whose refusal force must not lift, and in the row that shows force
  // overwriting later work.
  const TCase cases[] = {
      {"edited since the run", [](TRestoreFixture& f) { WriteFileBytes(f.Unit, "later work"); },
       false, "later work", "it was edited after the run"},
      {"edited, forced", [](TRestoreFixture& f) { WriteFileBytes(f.Unit, "later work"); }, true,
       "original unit", ""},
      {"older run without a record",
       [](TRestoreFixture& f) {
         // With the record removed and NoRecord set, the later work is overwritten although force
         // is off: the expected content is the original.
         WriteFileBytes(f.Unit, "later work");
         std::filesystem::remove(WrittenFilesPath(f.UndoFile));
         f.NoRecord = true;
       },
       false, "original unit", ""},
      {"not in the record",
       [](TRestoreFixture& f) {
         // The record is rewritten naming only the form, so the unit, though the run converted it,
         // is left.
         SaveWrittenFiles(DefaultFileSystem(), f.UndoFile,
                          {DescribeWrittenFile(f.Form, "converted form")});
       },
       false, "converted unit", "the run's record of written files does not name it"},
      {"missing backup", [](TRestoreFixture& f) { std::filesystem::remove(f.UnitBackup); }, false,
       "converted unit", "its backup \"%B\" does not exist"},
      {"backup outside the undo file's folder",
       [](TRestoreFixture& f) {
         // As written the path starts under RBackup, but its ".." leads out of it; the file
         // exists, so only its location can refuse it.
         f.UnitBackup = f.Dir / "RBackup/../elsewhere/Unit1.~pas";
         WriteFileBytes(f.UnitBackup, "anything");
         f.WriteUndo(f.Line(f.Unit, f.UnitBackup) + "\n" + f.Line(f.Form, f.FormBackup));
       },
       true, "converted unit", "its backup \"%B\" lies outside the undo file's folder"},
      {"backup reached through a linked folder",
       [](TRestoreFixture& f) { PlantBackupBehindLink(f, "Unit1.~pas"); }, true, "converted unit",
       "its backup \"%B\" lies outside the undo file's folder"},
      {"backup reached through a linked folder further up",
       [](TRestoreFixture& f) { PlantBackupBehindLink(f, "deeper/Unit1.~pas"); }, true,
       "converted unit", "its backup \"%B\" lies outside the undo file's folder"},
      {"backup is a symbolic link",
       [](TRestoreFixture& f) {
         // The backup's name becomes a link to a regular file that does lie in RBackup; the link
         // itself is refused.
         std::filesystem::rename(f.UnitBackup, f.Dir / "RBackup/real");
         create_symlink(f.Dir / "RBackup/real", f.UnitBackup);
       },
       true, "converted unit", "its backup \"%B\" is a symbolic link"},
      {"line without a backup",
       [](TRestoreFixture& f) { f.WriteUndo(f.Unit + "\n" + f.Line(f.Form, f.FormBackup)); }, false,
       "converted unit", "the undo file names no backup for it"},
      {"original is a FIFO",
       [](TRestoreFixture& f) {
         // UnitAfter is null in this row because reading a FIFO would block; ASSERT_TRUE here ends
         // only the lambda, not the test.
         std::filesystem::remove(f.Unit);
         ASSERT_TRUE(testkit::MakeFifo(f.Unit));
       },
       true, nullptr, "it is not a regular file"},
      {"original deleted since", [](TRestoreFixture& f) { std::filesystem::remove(f.Unit); }, false,
       "original unit", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
#ifdef _WIN32
    // Linux only: the test makes FIFOs and links with POSIX calls.
    const std::string name = c.Name;
    // On Windows, rows whose names mention a FIFO or a link are skipped, picked out by their
    // names.
    if (name.find("FIFO") != std::string::npos || name.find("link") != std::string::npos)
      continue;
#endif
    // A fresh fixture for each row.
    TRestoreFixture f;
    c.Spoil(f);
    const TRestoreResult result = f.Restore(c.Force);
    // Whatever happens to the unit, the form is restored: the restore goes on past the unit's
    // entry.
    EXPECT_EQ(ReadFileBytes(f.Form), "original form");
    if (c.UnitAfter != nullptr) {
      EXPECT_EQ(ReadFileBytes(f.Unit), c.UnitAfter);
    }
    // An empty Reason means the unit was restored and nothing was reported.
    if (*c.Reason == '\0') {
      EXPECT_TRUE(result.Succeeded());
      EXPECT_TRUE(result.Problems.empty());
      continue;
    }
    EXPECT_FALSE(result.Succeeded());
    // Only the form counts as restored.
    EXPECT_EQ(result.Restored, 1);
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].Path, f.Unit);
    std::string reason = c.Reason;
    // %B is filled in after Spoil ran, because some rows move the unit's backup.
    if (const auto at = reason.find("%B"); at != std::string::npos)
      reason.replace(at, 2, f.UnitBackup);
    // Compared as a prefix: the reported reason may go on after the part the row gives.
    EXPECT_EQ(result.Problems[0].Reason.substr(0, reason.size()), reason);
  }
}

// The undo file names UNIT1.pas, then Unit1.pas, then UNIT1.pas again with a stale backup; exact
// matching keeps the two names apart, and the first UNIT1.pas line's backup wins over the later
// one.
TEST(Restore, MatchesOriginalsByTheirExactPathAndTheFirstLineWins) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: names that differ in case are different files";
#endif
  TRestoreFixture f;
  const std::string upper = f.Dir / "src/UNIT1.pas";
  WriteFileBytes(upper, "converted upper");
  WriteFileBytes(f.Dir / "RBackup/UNIT1.~pas", "original upper");
  WriteFileBytes(f.Dir / "RBackup/stale.~pas", "stale");
  f.WriteUndo(f.Line(upper, f.Dir / "RBackup/UNIT1.~pas") + "\r\n" + f.Line(f.Unit, f.UnitBackup) +
              "\r\n" + f.Line(upper, f.Dir / "RBackup/stale.~pas"));
  // Without a record and with NoRecord set, UNIT1.pas, which no record names, can be restored.
  std::filesystem::remove(WrittenFilesPath(f.UndoFile));
  f.NoRecord = true;
  const TRestoreResult result = f.Restore();
  EXPECT_TRUE(result.Succeeded());
  // Two originals restored: the repeated UNIT1.pas line adds none, and the form, absent from this
  // undo file, is neither restored nor reported.
  EXPECT_EQ(result.Restored, 2);
  EXPECT_EQ(ReadFileBytes(upper), "original upper");
  EXPECT_EQ(ReadFileBytes(f.Unit), "original unit");
}

TEST(Restore, AFailedCopyIsNamedWithItsReasonAndTheRestAreRestored) {
  TRestoreFixture f;
  TFaultyFileSystem faulty(DefaultFileSystem());
  // The first rename fails; the checks below show the unit still converted and no temporary with
  // the .mwtmp suffix left beside it.
  faulty.FailCall(TFileOperation::foRenameFile, 1);  // the unit's replacement
  const TRestoreResult result = f.Restore(false, faulty);
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_EQ(result.Problems[0].Path, f.Unit);
  // rfind at position 0 returns 0 only when the reason begins with the expected text.
  EXPECT_EQ(result.Problems[0].Reason.rfind("the copy from \"" + f.UnitBackup + "\" failed: ", 0),
            0u);
  EXPECT_EQ(ReadFileBytes(f.Unit), "converted unit");
  EXPECT_EQ(ReadFileBytes(f.Form), "original form");
  EXPECT_FALSE(std::filesystem::exists(f.Unit + ".mwtmp"));
}

// A record of the run with its root and backup folder, as a run writes it.
void SaveFullRecord(const TRestoreFixture& f, const std::string& root) {
  // Unlike the fixture's SaveWrittenFiles, this record also holds the run's root and backup
  // folder, so a restore can tell whether an original lies in the folder the run converted.
  TRunRecord record;
  record.Written = {DescribeWrittenFile(f.Unit, "converted unit"),
                    DescribeWrittenFile(f.Form, "converted form")};
  record.Root = root;
  record.Folder = f.Dir / "RBackup";
  SaveRunRecord(DefaultFileSystem(), f.UndoFile, record);
}

// Forges the record: it names `path` as written by the run too.
std::string RecordAlsoNames(const TRestoreFixture& f, const std::string& path) {
  // Loads the fixture's record, adds `path` with made-up content and saves it back; returning
  // `path` lets a row's Plant forge and name it in one expression.
  TRunRecord record = LoadRunRecord(DefaultFileSystem(), f.UndoFile);
  record.Written.push_back(DescribeWrittenFile(path, "x"));
  SaveRunRecord(DefaultFileSystem(), f.UndoFile, record);
  return path;
}

// Each row appends a line to the undo file naming a file the run never
// wrote; the restore must not create or change it, names it, and still
// restores the run's own files.
TEST(Restore, NeverWritesAFileTheRunDidNotWrite) {
  struct TCase {
    const char* Name;
    std::function<std::string(TRestoreFixture&)> Plant;  // the planted original
    const char* Reason;
  };
  const TCase cases[] = {
      {"a missing file the record does not name",
       [](TRestoreFixture& f) {
#ifdef _WIN32
         // Windows compares names without regard to case, so a file of another name is used there.
         return f.Dir / "src/Unit2.pas";
#else
         return f.Dir / "src/unit1.pas";  // beside Unit1.pas, in other letter case
#endif
       },
       "the run's record of written files does not name it"},
      {"a file outside the run's folder, named by a forged record",
       [](TRestoreFixture& f) { return RecordAlsoNames(f, f.Dir / "home/.ssh/authorized_keys"); },
       "it lies outside the folder the run converted"},
      {"a relative path", [](TRestoreFixture&) { return std::string("bashrc-of-the-test"); },
       "it is not a full path"},
#ifndef _WIN32
      {"a file below a folder replaced by a link to elsewhere",
       [](TRestoreFixture& f) {
         // src/linked is a link to home, so the planted path lies below src as written and outside
         // it once resolved; the forged record names it, leaving only its location to refuse it.
         std::filesystem::create_directories(f.Dir / "home");
         std::filesystem::create_directory_symlink(f.Dir / "home", f.Dir / "src/linked");
         return RecordAlsoNames(f, f.Dir / "src/linked/Planted.pas");
       },
       "it lies outside the folder the run converted"},
#endif
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRestoreFixture f;
    // The recorded root is src, so any original outside it is refused.
    SaveFullRecord(f, f.Dir / "src");
    const std::string planted = c.Plant(f);
    // The planted original is appended with the unit's real backup as its backup.
    f.WriteUndo(ReadFileBytes(f.UndoFile) + "\r\n" + f.Line(planted, f.UnitBackup) + "\r\n");
    // Forced, so the planted file is refused for its own reason and not as edited.
    const TRestoreResult result = f.Restore(true);
    // symlink_status counts even a dangling link as existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(planted)));
    EXPECT_FALSE(std::filesystem::exists(f.Dir / "home/Planted.pas"));
    EXPECT_EQ(ReadFileBytes(f.Unit), "original unit");
    // Restored 2: the run's own unit and form.
    EXPECT_EQ(result.Restored, 2);
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].Path, planted);
    EXPECT_EQ(result.Problems[0].Reason.rfind(c.Reason, 0), 0u) << result.Problems[0].Reason;
  }
}

// What cannot vouch for a run refuses the whole restore, before any file
// is written.
TEST(Restore, ARecordThatIsNotARecordOrIsMissingRefusesTheWholeRestore) {
  TRestoreFixture f;
  // With no record beside the undo file and NoRecord off, the restore refuses by throwing.
  std::filesystem::remove(WrittenFilesPath(f.UndoFile));
  try {
    f.Restore();
    ADD_FAILURE() << "restored without a record";
  } catch (const ENoRecordError& error) {
    // The listing names each original with its backup as "path (from backup)"; what() adds the
    // command line's advice after it.
    EXPECT_NE(error.Listing().find(f.Unit + " (from " + f.UnitBackup + ")"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("restore again without a record."), std::string::npos);
  }
  // A folder at the record's path: NoRecord does not cover it, and even a forced restore throws
  // EInOutError.
  std::filesystem::create_directory(WrittenFilesPath(f.UndoFile));
  f.NoRecord = true;  // a folder is no record, whatever the user said
  EXPECT_THROW(f.Restore(true), EInOutError);
  // Neither refused restore wrote either original.
  EXPECT_EQ(ReadFileBytes(f.Unit), "converted unit");
  EXPECT_EQ(ReadFileBytes(f.Form), "converted form");
}

// A save made while the restore works (a new file renamed over the
// original, as editors save) survives: the file is left as saved.
TEST(Restore, AFileSavedWhileTheRestoreWorksIsLeftAsSaved) {
  TRestoreFixture f;
  TFaultyFileSystem faulty(DefaultFileSystem());
  // The save lands while the backup's bytes are written beside the original.
  faulty.BeforeCall(TFileOperation::foCreateNewFile, 1, [&f] {
    WriteFileBytes(f.Unit + ".new", "saved meanwhile");
    std::filesystem::rename(f.Unit + ".new", f.Unit);
  });
  const TRestoreResult result = f.Restore(false, faulty);
  EXPECT_EQ(ReadFileBytes(f.Unit), "saved meanwhile");
  EXPECT_EQ(ReadFileBytes(f.Form), "original form");
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_EQ(result.Problems[0].Reason, "it was saved while the restore was working; left as it is");
  // No temporary with ".~mw" in its name is left in src after the restore backs off.
  for (const auto& entry : std::filesystem::directory_iterator(f.Dir / "src"))
    EXPECT_EQ(entry.path().filename().string().find(".~mw"), std::string::npos) << entry.path();
}

// A whole restore marks the record; a partial one does not. Marked, the
// run's later edits never count against it.
TEST(Restore, AWholeRestoreMarksTheRecordRestored) {
  TRestoreFixture f;
  WriteFileBytes(f.Unit, "later work");
  // Later work and no force: the unit is refused, so the record stays unmarked.
  EXPECT_FALSE(f.Restore().Succeeded());
  EXPECT_FALSE(LoadRunRecord(DefaultFileSystem(), f.UndoFile).Restored);
  // Forced, every original is back and the record is marked.
  EXPECT_TRUE(f.Restore(true).Succeeded());
  EXPECT_TRUE(LoadRunRecord(DefaultFileSystem(), f.UndoFile).Restored);
  WriteFileBytes(f.Unit, "edited after the restore");
  // Once the record is marked, a new edit is reported with its own reason, not as edited after the
  // run.
  const TRestoreResult again = f.Restore();
  ASSERT_EQ(again.Problems.size(), 1u);
  EXPECT_EQ(again.Problems[0].Reason, "it was edited after it was restored; left as it is");
  EXPECT_EQ(ReadFileBytes(f.Unit), "edited after the restore");
}

// A tree moved together with its backup folder restores where it lies now.
TEST(Restore, ATreeMovedWithItsBackupFolderRestoresInItsNewPlace) {
  TRestoreFixture f;
  // The recorded root is the whole temporary folder, which still contains the moved tree.
  SaveFullRecord(f, f.Dir.Path().string());
  std::filesystem::create_directories(f.Dir / "moved");
  std::filesystem::rename(f.Dir / "src", f.Dir / "moved/src");
  std::filesystem::rename(f.Dir / "RBackup", f.Dir / "moved/RBackup");
  TStringList lines;
  // Restored through the undo file's new path, although its lines still name the old paths.
  const TRestoreResult result =
      RestoreUndoFile(DefaultFileSystem(), f.Dir / "moved/RBackup/RExpert.reu", lines, false);
  EXPECT_TRUE(result.Succeeded()) << (result.Problems.empty() ? "" : result.Problems[0].Reason);
  EXPECT_EQ(ReadFileBytes(f.Dir / "moved/src/Unit1.pas"), "original unit");
  EXPECT_EQ(ReadFileBytes(f.Dir / "moved/src/Unit1.dfm"), "original form");
  // Nothing was recreated at the old path.
  EXPECT_FALSE(std::filesystem::exists(f.Unit));
}

TEST(Restore, AnEmptyUndoFileRestoresNothingAndSaysSo) {
  TRestoreFixture f;
  // An undo file with no lines at all.
  f.WriteUndo("");
  const TRestoreResult result = f.Restore();
  EXPECT_FALSE(result.Succeeded());
  // The one problem names the undo file itself, not an original.
  EXPECT_EQ(result.Problems,
            (std::vector<TRestoreProblem>{{f.UndoFile, "the undo file names no files"}}));
  // RestoreFailedText puts each problem on its own line after the heading.
  EXPECT_EQ(RestoreFailedText(result.Problems),
            "Failed to restore files.\n" + f.UndoFile + ": the undo file names no files");
}

}  // namespace
}  // namespace migwizard
