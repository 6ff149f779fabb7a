#include "engine/ReplaceRun.h"

namespace migwizard {

void TReplaceRun::Reset() {
  UndoList.Clear();
  ChangeCount = 0;
  NotConverted.clear();
  Skipped.clear();
  FollowUps.clear();
  Converted.clear();
  LogPath.clear();
  UndoPath.clear();
}

}  // namespace migwizard
