// TResultsForm: the model of the window that ends a replace run. It says how
// the run ended, counts the files changed and the form objects converted and
// not converted, lists the objects left to finish by hand (form file, name,
// type, line), lists what is left to do by hand grouped by category, opens
// the unit of a follow-up at its line in the host's source view, and opens
// the run's log. The follow-up list stays hidden when the run reports none.
#pragma once

#include <string>
#include <vector>

#include "engine/FollowUps.h"
#include "forms/FormFile.h"
#include "ide/IdeInterfaces.h"
#include "wizard/DialogControls.h"

namespace migwizard {

// What a run hands the results window.
struct TRunResults {
  bool Succeeded = false;
  int FilesChanged = 0;
  int ObjectsConverted = 0;
  std::vector<TNotConvertedObject> NotConverted;
  std::vector<TFollowUp> FollowUps;
  std::string LogPath;  // empty when the run wrote no log
};

class TResultsForm : public TDialogModel {
 public:
  TResultsForm(const std::string& caption, const TRunResults& results);

  std::string Caption;
  TMessageIcon OutcomeIcon = TMessageIcon::miInformation;
  TControlState lblOutcome;
  TControlState lblFilesChanged;
  TControlState lblConverted;
  TControlState lblNotConverted;
  TListState lbNotConverted;
  TControlState lblFollowUp;
  TListState lbFollowUp;
  TControlState btOpenLog;
  TControlState btClose;  // the default button, also the Escape key

  std::vector<TNamedControl> Controls();
  const std::string& LogPath() const { return FLogPath; }

  // Opens the log through the host's user interface.
  void btOpenLogClick();
  // Opens the file of the follow-up on that entry of lbFollowUp at its line,
  // in the host's source view or else as a document; a category's heading
  // opens nothing.
  void lbFollowUpActivate(int index);
  void btCloseClick() { SetModalResult(TModalResult::mrOk); }

 private:
  void ListFollowUps(const std::vector<TFollowUp>& items);

  std::string FLogPath;
  // The follow-up behind each entry of lbFollowUp; a heading has no file.
  std::vector<TFollowUp> FFollowUpTargets;
};

}  // namespace migwizard
