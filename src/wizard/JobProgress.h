// TJobProgress: a replace job's progress as the host shows it. It passes the
// job's events on to the host's progress view (the conversion phase with one
// step per file, then the copy back, which cannot be cancelled), passes the
// user's cancel request back to the job, and counts the files the job
// changed, which the results window reports.
//
// It lives on the thread the job runs on; its counts are read once the job
// has ended.
#pragma once

#include <set>
#include <string>

#include "engine/ProgressObserver.h"
#include "ide/IdeInterfaces.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// The phases' texts, as the progress view shows them.
inline constexpr const char* ConvertingPhase = "Converting files";
inline constexpr const char* CopyBackPhase = "Replacing the original files";

class TJobProgress : public TProgressObserver {
 public:
  // `fileSystem` is the one the job reads and writes through.
  TJobProgress(TFileSystem& fileSystem, IProgress& view);

  void Start() override;
  void FileStarted(int index, int count, const std::string& fileName) override;
  void FileConverted(const std::string& original, const std::string& output,
                     const TFileMarks& marks) override;
  void FileLeftOut(const std::string& original) override;
  void CopyBackStarted() override;
  bool CancelRequested() override { return FView.CancelRequested(); }
  void Stop() override {}

  int FilesChanged() const { return static_cast<int>(FChangedFiles.size()); }

 protected:
  TFileSystem& FileSystem() const { return FFileSystem; }

 private:
  TFileSystem& FFileSystem;
  IProgress& FView;
  std::set<std::string> FChangedFiles;
};

}  // namespace migwizard
