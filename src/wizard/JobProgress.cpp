#include "wizard/JobProgress.h"

namespace migwizard {

TJobProgress::TJobProgress(TComponentReplacer& replacer, IProgress& view)
    : FReplacer(replacer), FView(view) {}

void TJobProgress::Start() {
  FLastFile.clear();
  FChangedFiles.clear();
  FChangesBefore = FReplacer.ChangeCount();
  FConvertedBefore = FReplacer.ConvertedObjects();
  FObjectsConverted = 0;
  FView.PhaseStarted(ConvertingPhase, true);
}

void TJobProgress::FileStarted(int index, int count, const std::string& fileName) {
  NoteLastFile();
  FLastFile = fileName;
  FView.ItemStarted(index, count, fileName);
}

void TJobProgress::CopyBackStarted() {
  NoteLastFile();
  FView.PhaseStarted(CopyBackPhase, false);
}

void TJobProgress::Stop() {
  NoteLastFile();
  FObjectsConverted = FReplacer.ConvertedObjects() - FConvertedBefore;
}

void TJobProgress::NoteLastFile() {
  const int changes = FReplacer.ChangeCount();
  if (!FLastFile.empty() && changes > FChangesBefore)
    FChangedFiles.insert(FLastFile);
  FChangesBefore = changes;
  FLastFile.clear();
}

}  // namespace migwizard
