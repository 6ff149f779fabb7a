// Where the paths an undo file and its record name lie now. A tree moved or
// copied together with its backup folder keeps its shape: the record gives
// the backup folder and the run's root as they were, so each recorded path
// below either is found again below the backup folder's new place. Paths of
// an undo file whose folder did not move, or whose record is of an older
// version, are taken as they are.
#pragma once

#include <filesystem>
#include <string>

#include "engine/WrittenFiles.h"

namespace migwizard {

class TRecordedPaths {
 public:
  TRecordedPaths(const std::string& undoPath, const TRunRecord& record);

  // True when the backup folder is no longer where the run left it.
  bool Moved() const { return FMoved; }
  // A path of the undo file or the record, where it lies now.
  std::string Now(const std::string& recorded) const;
  // The run's root now; "" when the record does not give it.
  const std::string& Root() const { return FRoot; }

 private:
  bool FMoved = false;
  std::filesystem::path FOldFolder;
  std::filesystem::path FNewFolder;
  std::filesystem::path FOldRoot;
  std::string FRoot;
};

}  // namespace migwizard
