// TPreviewForm: the model of the window that previews a replace before it
// runs: the files the run would change at the left, the unified diff of the
// chosen one at the right, and "&Close". The first file is chosen when the
// window opens.
#pragma once

#include <string>
#include <vector>

#include "ide/IdeInterfaces.h"
#include "wizard/DialogControls.h"

namespace migwizard {

// A file the run would change: its name as the list shows it (relative to
// the run's folder) and its diff.
struct TPreviewFile {
  std::string Name;
  std::string Diff;
};

class TPreviewForm : public TDialogModel {
 public:
  TPreviewForm(const std::string& caption, std::vector<TPreviewFile> files);

  std::string Caption;
  TControlState lblFiles;
  TListState lbFiles;
  TEditState mmDiff;      // read-only
  TControlState btClose;  // the default button, also the Escape key

  std::vector<TNamedControl> Controls();
  // The chosen entry of lbFiles, or -1 when the run would change nothing.
  int Chosen() const { return FChosen; }

  // The user chooses an entry of lbFiles: its diff is shown.
  void lbFilesClick(int index);
  void btCloseClick() { SetModalResult(TModalResult::mrOk); }

 private:
  std::vector<TPreviewFile> FFiles;
  int FChosen = -1;
};

}  // namespace migwizard
