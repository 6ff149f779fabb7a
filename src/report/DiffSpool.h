// TDiffSpool: the diffs of a run's changed files as the HTML page shows them,
// kept in an anonymous temporary file (PartSpool.h) as the run hands them
// over one file at a time, so that a large run never holds them all in
// memory. The page copies them in at its end (RunPage.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "report/PartSpool.h"
#include "rtl/FileSystem.h"

namespace migwizard {

class TDiffSpool {
 public:
  // Throws EInOutError when no temporary file can be made.
  TDiffSpool();

  // Writes the unified diff of `file` (under the heading `label`) as one
  // section of the page, every line escaped and marked as added, removed,
  // hunk or file header. An empty diff adds nothing.
  void Add(const std::string& file, const std::string& label, std::string_view diff);
  // The run left `file` as it was after all: its section is not copied.
  void LeaveOut(const std::string& file);
  // The sections kept.
  int Count() const;
  // Hands the sections kept, in the order they came, to `write` in pieces.
  void CopyTo(const std::function<void(std::string_view)>& write) const;

 private:
  TPartSpool FSections;
};

// The unified diff of a file the run converted, its original and its
// converted version (`output`, in the run's temporary folder) read from the
// file system, labelled with its path relative to `baseFolder`, as --diff prints it.
std::string ConvertedFileDiff(TFileSystem& fs, const std::string& original,
                              const std::string& output, const std::string& baseFolder);

// The label a file's diff goes under: its path relative to `baseFolder`.
std::string DiffLabel(const std::string& original, const std::string& baseFolder);

// The section the spool writes for one diff (its markup, as CopyTo writes it).
std::string DiffSection(const std::string& label, std::string_view diff);

}  // namespace migwizard
