// TResultsForm: the model of the window that ends a replace run. It says how
// the run ended, counts the files changed and the form objects converted and
// not converted, lists the objects left to finish by hand (form file, name,
// type, line) and opens the run's log. The follow-up list has its place below
// that list; it stays hidden until the run reports one.
#pragma once

#include <string>
#include <vector>

#include "forms/FormFile.h"
#include "ide/IdeInterfaces.h"
#include "wizard/DialogControls.h"

namespace migwizard {

// A list of plain entries.
struct TListState : TControlState {
  std::vector<std::string> Items;
};

// What a run hands the results window.
struct TRunResults {
  bool Succeeded = false;
  int FilesChanged = 0;
  int ObjectsConverted = 0;
  std::vector<TNotConvertedObject> NotConverted;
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
  void btCloseClick() { SetModalResult(TModalResult::mrOk); }

 private:
  std::string FLogPath;
};

}  // namespace migwizard
