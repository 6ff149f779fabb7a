#include "wizard/ReportProgress.h"

#include <exception>
#include <utility>

namespace migwizard {

TReportProgress::TReportProgress(TFileSystem& fileSystem, IProgress& view, std::string baseFolder,
                                 TDiffSpool& diffs)
    : TJobProgress(fileSystem, view), FBaseFolder(std::move(baseFolder)), FDiffs(diffs) {}

// A diff that cannot be made is named on the page rather than stopping the run.
void TReportProgress::FileConverted(const std::string& original, const std::string& output,
                                    const TFileMarks& marks) {
  TJobProgress::FileConverted(original, output, marks);
  if (output.empty())
    return;
  std::string diff;
  try {
    diff = ConvertedFileDiff(FileSystem(), original, output, FBaseFolder);
  } catch (const std::exception& error) {
    diff = std::string("The difference cannot be shown: ") + error.what() + "\n";
  }
  FDiffs.Add(original, DiffLabel(original, FBaseFolder), diff);
}

}  // namespace migwizard
