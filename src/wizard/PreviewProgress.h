// TPreviewProgress: the progress of a preview's dry run. It shows the run as
// any replace job's progress (TJobProgress) and keeps the unified diff of
// every file the run changed, read while the converted version still lies in
// the temporary folder, for the preview window.
#pragma once

#include <string>
#include <vector>

#include "wizard/JobProgress.h"
#include "wizard/PreviewForm.h"

namespace migwizard {

class TPreviewProgress : public TJobProgress {
 public:
  // The files are named relative to `baseFolder`, the run's folder.
  TPreviewProgress(TFileSystem& fileSystem, IProgress& view, std::string baseFolder);

  void FileConverted(const std::string& original, const std::string& output,
                     const TFileMarks& marks) override;

  // The changed files in the order the run converted them.
  const std::vector<TPreviewFile>& Files() const { return FFiles; }

 private:
  std::string FBaseFolder;
  std::vector<TPreviewFile> FFiles;
};

}  // namespace migwizard
