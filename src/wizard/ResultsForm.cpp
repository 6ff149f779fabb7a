#include "wizard/ResultsForm.h"

namespace migwizard {

namespace {

const char* const TextReplaceDone = "Replace procedure was performed sucessfully.";
const char* const TextReplaceFailed = "Replace failed.";

std::string Counted(const char* label, std::size_t count) {
  return std::string(label) + std::to_string(count);
}

}  // namespace

TResultsForm::TResultsForm(const std::string& caption, const TRunResults& results)
    : Caption(caption), FLogPath(results.LogPath) {
  OutcomeIcon = results.Succeeded ? TMessageIcon::miInformation : TMessageIcon::miError;
  lblOutcome.Caption = results.Succeeded ? TextReplaceDone : TextReplaceFailed;
  lblFilesChanged.Caption =
      Counted("Files changed: ", static_cast<std::size_t>(results.FilesChanged));
  lblConverted.Caption =
      Counted("Objects converted: ", static_cast<std::size_t>(results.ObjectsConverted));
  lblNotConverted.Caption = Counted("Objects not converted: ", results.NotConverted.size());
  if (!results.NotConverted.empty())
    lblNotConverted.Caption += " (to finish by hand):";
  for (const TNotConvertedObject& object : results.NotConverted) {
    lbNotConverted.Items.push_back(object.File + ": " + object.Name + ": " + object.Type +
                                   " (line " + std::to_string(object.Line) + ")");
  }
  lbNotConverted.Visible = !results.NotConverted.empty();
  lblFollowUp.Caption = "Follow-up:";
  lblFollowUp.Visible = false;
  lbFollowUp.Visible = false;
  btOpenLog.Caption = "&Open Log";
  btOpenLog.Enabled = !FLogPath.empty();
  btClose.Caption = "&Close";
}

std::vector<TNamedControl> TResultsForm::Controls() {
  return {
      {"lblOutcome", &lblOutcome},
      {"lblFilesChanged", &lblFilesChanged},
      {"lblConverted", &lblConverted},
      {"lblNotConverted", &lblNotConverted},
      {"lbNotConverted", &lbNotConverted},
      {"lblFollowUp", &lblFollowUp},
      {"lbFollowUp", &lbFollowUp},
      {"btOpenLog", &btOpenLog},
      {"btClose", &btClose},
  };
}

void TResultsForm::btOpenLogClick() {
  if (FLogPath.empty())
    return;
  IIdeServices* services = IdeServices();
  if (IUserInterface* ui = services ? services->UserInterface() : nullptr)
    ui->OpenDocument(FLogPath);
}

}  // namespace migwizard
