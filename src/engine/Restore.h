// The restore from an undo file: every backup it names is copied back over
// its original, keeping later work. An original is overwritten only when it
// still holds what the run wrote (the record beside the undo file, see
// WrittenFiles.h); one edited since is left alone and named. An undo file
// from an older run has no record: its originals are overwritten as before.
//
// The restore goes on past an entry it cannot restore and names each one
// with its reason. It refuses a backup that is a symbolic link or lies
// outside the undo file's folder (so an undo file cannot make it copy from
// anywhere), and an original or backup that is not a regular file (a FIFO
// would block it). Originals match by their exact path; where an original
// has several lines, the first line's backup is used. Linear in the number
// of lines.
#pragma once

#include <string>
#include <vector>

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

// Restores the undo lines read from `undoPath` (the backups must lie in that
// file's folder). With `force`, an original edited since the run is
// overwritten too. Throws EInOutError when the record beside the undo file
// cannot be read.
TRestoreResult RestoreUndoLines(TFileSystem& fileSystem, const std::string& undoPath,
                                const TStringList& lines, bool force);

// Loads the undo file into `lines` (its working list, as the replacer keeps
// it) and restores them. Throws EInOutError naming the file when the undo
// file is missing, is not a regular file or cannot be read.
TRestoreResult RestoreUndoFile(TFileSystem& fileSystem, const std::string& undoPath,
                               TStringList& lines, bool force);

}  // namespace migwizard
