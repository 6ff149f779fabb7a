#include "wizard/JobProgress.h"

namespace migwizard {

TJobProgress::TJobProgress(TFileSystem& fileSystem, IProgress& view)
    : FFileSystem(fileSystem), FView(view) {}

void TJobProgress::Start() {
  FChangedFiles.clear();
  FView.PhaseStarted(ConvertingPhase, true);
}

void TJobProgress::FileStarted(int index, int count, const std::string& fileName) {
  FView.ItemStarted(index, count, fileName);
}

void TJobProgress::FileConverted(const std::string& original, const std::string& output,
                                 const TFileMarks& /*marks*/) {
  if (!output.empty())
    FChangedFiles.insert(original);
}

// A file left as it is after all (its pair is damaged) is not changed.
void TJobProgress::FileLeftOut(const std::string& original) {
  FChangedFiles.erase(original);
}

void TJobProgress::CopyBackStarted() {
  FView.PhaseStarted(CopyBackPhase, false);
}

}  // namespace migwizard
