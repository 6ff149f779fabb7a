// TResultsForm: the model of the window that ends a replace run. It says how
// the run ended, counts the files changed and the form objects converted and
// not converted, lists the objects left to finish by hand (form file, name,
// type, line), lists what is left to do by hand grouped by category and
// cause (FollowUpGroups.h), opens
// the unit of a follow-up at its line in the host's source view, and opens
// the run's log, and saves the run's report page where the user chooses. The
// follow-up list stays hidden when the run reports none.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/FollowUps.h"
#include "forms/FormFile.h"
#include "ide/IDEUtils.h"
#include "ide/IdeInterfaces.h"
#include "wizard/DialogControls.h"

namespace migwizard {

// What a run hands the results window.
struct TRunResults {
  bool Succeeded = false;
  int FilesChanged = 0;
  int ObjectsConverted = 0;
  std::vector<TNotConvertedObject> NotConverted;
  TFollowUpList FollowUps;
  // The project's or the converted folder: the follow-ups' files are shown
  // relative to it.
  std::string BaseFolder;
  std::string LogPath;  // empty when the run wrote no log
  // The checklist the run saved beside its undo file; empty when none.
  std::string ChecklistPath;
  // Writes the run's HTML page to a path (throws EInOutError naming why it
  // cannot); empty when the run offers none.
  std::function<void(const std::string& path)> SaveReport;
  // The name the save dialog offers first.
  std::string ReportName;
};

class TResultsForm : public TDialogModel {
 public:
  // `host` opens the log and the follow-ups' files.
  TResultsForm(const std::string& caption, const TRunResults& results, TIDEUtils host);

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
  TControlState btSaveReport;
  TControlState btClose;  // the default button, also the Escape key

  std::vector<TNamedControl> Controls();
  const std::string& LogPath() const { return FLogPath; }
  // The run's checklist, which a host shows in its checklist panel.
  const std::string& ChecklistPath() const { return FChecklistPath; }

  // Opens the log through the host's user interface.
  void btOpenLogClick();
  // Asks the host for a file name and writes the run's page there; an error
  // is shown in a message box.
  void btSaveReportClick();
  // Opens the file of the follow-up on that entry of lbFollowUp at its line,
  // in the host's source view or else as a document; a category's heading
  // opens nothing.
  void lbFollowUpActivate(int index);
  void btCloseClick() { SetModalResult(TModalResult::mrOk); }

 private:
  void ListFollowUps(const TFollowUpList& items, const std::string& baseFolder);

  TIDEUtils FHost;
  std::string FLogPath;
  std::string FChecklistPath;
  std::function<void(const std::string& path)> FSaveReport;
  std::string FReportName;
  // The follow-up behind each entry of lbFollowUp; a heading has no file.
  std::vector<TFollowUp> FFollowUpTargets;
};

}  // namespace migwizard
