// TJobProgress: a replace job's progress as the host shows it. It passes the
// job's events on to the host's progress view (the conversion phase with one
// step per file, then the copy back, which cannot be cancelled), passes the
// user's cancel request back to the job, and counts what the results window
// reports: the files the job changed and the form objects it converted.
//
// It lives on the thread the job runs on; its counts are read once the job
// has ended.
#pragma once

#include <set>
#include <string>

#include "engine/ComponentReplacer.h"
#include "ide/IdeInterfaces.h"

namespace migwizard {

// The phases' texts, as the progress view shows them.
inline constexpr const char* ConvertingPhase = "Converting files";
inline constexpr const char* CopyBackPhase = "Replacing the original files";

class TJobProgress : public TProgressObserver {
 public:
  TJobProgress(TComponentReplacer& replacer, IProgress& view);

  void Start() override;
  void FileStarted(int index, int count, const std::string& fileName) override;
  void CopyBackStarted() override;
  bool CancelRequested() override { return FView.CancelRequested(); }
  void Stop() override;

  int FilesChanged() const { return static_cast<int>(FChangedFiles.size()); }
  int ObjectsConverted() const { return FObjectsConverted; }

 protected:
  TComponentReplacer& Replacer() const { return FReplacer; }

 private:
  // The file started last is changed when the change count moved since.
  void NoteLastFile();

  TComponentReplacer& FReplacer;
  IProgress& FView;
  std::string FLastFile;
  int FChangesBefore = 0;
  int FConvertedBefore = 0;
  int FObjectsConverted = 0;
  std::set<std::string> FChangedFiles;
};

}  // namespace migwizard
