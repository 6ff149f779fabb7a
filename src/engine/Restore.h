// The restore from an undo file: every backup it names is copied back over
// its original, keeping later work. It acts only on what the run's record
// (WrittenFiles.h) vouches for: an original the record does not name, or
// that lies outside the folder the run converted, is never written, and a
// missing one is recreated only when the record names it. An original is
// overwritten only when it still holds what the run wrote; one edited since
// is left alone and named, and so is one saved while the restore works (its
// identity is looked at again just before the backup takes its place). An
// undo file without a record (an older version's) restores only when the
// caller says so (`noRecord`), after the user saw what it names.
//
// The restore goes on past an entry it cannot restore and names each one
// with its reason. It refuses a backup that is a symbolic link or lies
// outside the undo file's folder (so an undo file cannot make it copy from
// anywhere), and an original or backup that is not a regular file (a FIFO
// would block it). Originals match by their exact path; where an original
// has several lines, the first line's backup is used. When every original is
// back, the record is marked restored. Linear in the number of lines.
#pragma once

#include <string>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"

namespace migwizard {

// An original the restore left as it was, and why.
struct TRestoreProblem {
  std::string Path;
  std::string Reason;

  bool operator==(const TRestoreProblem&) const = default;
};

struct TRestoreResult {
  int Restored = 0;  // originals that now hold their backup's content
  std::vector<TRestoreProblem> Problems;

  // True when every original was restored; an undo file without lines
  // restores nothing and reports a problem.
  bool Succeeded() const { return Problems.empty(); }
};

// "path: reason", the line a caller prints for a problem.
std::string FormatRestoreProblem(const TRestoreProblem& problem);

// "Failed to restore files." followed by one line per problem, as the
// command line prints it and the wizard shows it.
std::string RestoreFailedText(const std::vector<TRestoreProblem>& problems);

// An undo file without a record, restored without leave: the message names
// the undo file and lists what it would write.
class ENoRecordError : public EInOutError {
 public:
  // `listing`: what the restore would do, without the command line's advice.
  ENoRecordError(const std::string& listing, const std::string& advice)
      : EInOutError(listing + advice), FListing(listing) {}
  const std::string& Listing() const { return FListing; }

 private:
  std::string FListing;
};

// Restores the undo lines read from `undoPath` (the backups must lie in that
// file's folder). With `force`, an original edited since the run is
// overwritten too; with `noRecord`, an undo file without a record restores
// every original it names (ENoRecordError otherwise). Throws EInOutError
// when the record beside the undo file is not a readable file.
TRestoreResult RestoreUndoLines(TFileSystem& fileSystem, const std::string& undoPath,
                                const TStringList& lines, bool force, bool noRecord = false);

// Locks the undo file's folder and the run's root (another replace or
// restore working there stops this one at once), loads the undo file into
// `lines` (its working list, as the replacer keeps it) and restores them.
// Throws EInOutError naming the file when the undo file is missing, is not a
// regular file or cannot be read, or a folder is locked.
TRestoreResult RestoreUndoFile(TFileSystem& fileSystem, const std::string& undoPath,
                               TStringList& lines, bool force, bool noRecord = false);
// The same with a working list of its own: a restore as one call.
TRestoreResult RestoreUndoFile(TFileSystem& fileSystem, const std::string& undoPath, bool force,
                               bool noRecord);

}  // namespace migwizard
