// TReportProgress: the progress of a wizard's replace run that keeps, for
// the results window's "Save Report...", the diff of every file the run
// changed, read while the converted version still lies in the temporary
// folder and written at once to the page's spool (report/DiffSpool.h), so
// that the run holds none of them in memory.
#pragma once

#include <string>

#include "report/DiffSpool.h"
#include "wizard/JobProgress.h"

namespace migwizard {

class TReportProgress : public TJobProgress {
 public:
  // The files are named relative to `baseFolder`, the run's folder;
  // `diffs` is borrowed and must outlive the run.
  TReportProgress(TFileSystem& fileSystem, IProgress& view, std::string baseFolder,
                  TDiffSpool& diffs);

  void FileConverted(const std::string& original, const std::string& output,
                     const TFileMarks& marks) override;
  void FileLeftOut(const std::string& original) override {
    TJobProgress::FileLeftOut(original);
    FDiffs.LeaveOut(original);
  }

 private:
  std::string FBaseFolder;
  TDiffSpool& FDiffs;
};

}  // namespace migwizard
