/*
 * Tests the record: the entry built from some bytes, where the record lies for a given undo path,
 * and round trips of plain entries and of a whole record with tagged lines. It also checks that
 * damaged lines are skipped and that a FIFO or a folder standing in the record's place raises an
 * error.
 */
#include "engine/WrittenFiles.h"

#include <gtest/gtest.h>

#include "rtl/Exceptions.h"
#include "testing/PlantedFiles.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using testkit::ReadFileBytes;
using testkit::TTempDir;
using testkit::WriteFileBytes;

TEST(WrittenFiles, DescribesSizeAndSha256) {
  const TWrittenFile file = DescribeWrittenFile("/p/a.pas", "abc");
  EXPECT_EQ(file.Path, "/p/a.pas");
  EXPECT_EQ(file.Size, 3u);
  // The expected values are the standard SHA-256 digests of the two inputs, in lower-case hex.
  EXPECT_EQ(file.Sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(DescribeWrittenFile("e", "").Sha256,
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(WrittenFiles, LiesBesideTheUndoFile) {
  EXPECT_EQ(WrittenFilesPath("/b/RExpert.reu"), "/b/RExpert.sha256");
  EXPECT_EQ(WrittenFilesPath("/b/undo"), "/b/undo.sha256");
  // An undo file already ending in ".sha256" gets a second extension instead of becoming its own
  // record.
  EXPECT_EQ(WrittenFilesPath("/b/x.sha256"), "/b/x.sha256.sha256");
}

TEST(WrittenFiles, RoundTripsAnyPathWithoutEqualsOrLineBreaks) {
  TTempDir dir;
  const std::string undo = dir / "RExpert.reu";
  // The paths hold blanks, a tab, digits split by a blank and non-ASCII letters, and one content
  // holds a NUL byte. All of these must survive the "path=size digest" form.
  const std::vector<TWrittenFile> files = {
      DescribeWrittenFile("/p/with space /ünï.pas", "unit"),
      DescribeWrittenFile("/p/tab\tand 1234 5678.dfm", std::string("a\0b", 3)),
  };
  SaveWrittenFiles(DefaultFileSystem(), undo, files);
  EXPECT_EQ(LoadRunRecord(DefaultFileSystem(), undo).Written, files);
  const std::string firstLine = "/p/with space /ünï.pas=4 " + files[0].Sha256 + "\r\n";
  EXPECT_EQ(ReadFileBytes(dir / "RExpert.sha256").substr(0, firstLine.size()), firstLine);
  // The atomic write's temporary file is gone once the rename is done.
  EXPECT_FALSE(std::filesystem::exists(dir / "RExpert.sha256.mwtmp"));
}

TEST(WrittenFiles, NoRecordReadsAsEmptyAndDamagedLinesAreSkipped) {
  TTempDir dir;
  const std::string undo = dir / "RExpert.reu";
  EXPECT_TRUE(LoadRunRecord(DefaultFileSystem(), undo).Written.empty());
  const TWrittenFile good = DescribeWrittenFile("/p/a.pas", "x");
  // Of the four lines only the last is an entry, even without a line break. The first has no
  // digest, the second a size that is not a number, and the third an empty path.
  WriteFileBytes(dir / "RExpert.sha256", "/p/b.pas=12\n/p/c.pas=x " + good.Sha256 + "\n=1 " +
                                             good.Sha256 + "\n/p/a.pas=1 " + good.Sha256);
  EXPECT_EQ(LoadRunRecord(DefaultFileSystem(), undo).Written, std::vector<TWrittenFile>{good});
}

TEST(WrittenFiles, ARecordThatIsAFifoIsAnErrorNotAHang) {
  TTempDir dir;
  if (!testkit::MakeFifo(dir / "RExpert.sha256"))
    GTEST_SKIP() << "Linux only: FIFOs";
  // Opening a FIFO to read would wait for a writer, so the record must be refused before any read.
  EXPECT_THROW(LoadRunRecord(DefaultFileSystem(), dir / "RExpert.reu"), EInOutError);
}

TEST(WrittenFiles, AFolderInPlaceOfTheRecordIsAnErrorNotNoRecord) {
  TTempDir dir;
  // A folder must raise an error rather than read as no record, which would look like a run of an
  // older version.
  std::filesystem::create_directory(dir / "RExpert.sha256");
  EXPECT_THROW(LoadRunRecord(DefaultFileSystem(), dir / "RExpert.reu"), EInOutError);
}

// The whole record round-trips, and its tagged lines never read as entries
// of what was written, as an older version reads them.
TEST(WrittenFiles, RecordKeepsBackupsRootFolderAndRestoredMark) {
  TTempDir dir;
  const std::string undo = dir / "RExpert.reu";
  TRunRecord record;
  record.Written = {DescribeWrittenFile("/p/a.pas", "new")};
  // The backup path holds a blank and an "=", which the "*backup=" form keeps because the path
  // comes last.
  record.Backups = {DescribeWrittenFile("/p/RBackup/a b=c.~pas", "old")};
  record.Root = "/p";
  record.Folder = "/p/RBackup";
  record.Restored = true;
  SaveRunRecord(DefaultFileSystem(), undo, record);
  TRunRecord read = LoadRunRecord(DefaultFileSystem(), undo);
  EXPECT_TRUE(read.Exists);
  EXPECT_EQ(read.Written, record.Written);
  EXPECT_EQ(read.Backups, record.Backups);
  EXPECT_EQ(read.Root, "/p");
  EXPECT_EQ(read.Folder, "/p/RBackup");
  EXPECT_TRUE(read.Restored);
  // A false mark writes no line, and the load falls back to the default.
  record.Restored = false;
  SaveRunRecord(DefaultFileSystem(), undo, record);
  EXPECT_FALSE(LoadRunRecord(DefaultFileSystem(), undo).Restored);
}

}  // namespace
}  // namespace migwizard
