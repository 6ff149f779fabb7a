#include "wizard/ResultsForm.h"

#include <exception>

#include "engine/Replace.h"

namespace migwizard {

namespace {

const char* const TextReplaceFailed = "Replace failed.";
const char* const TextSaveReport = "Save Report";
const char* const TextReportFilter = "HTML pages (*.html)|*.html|All files (*.*)|*.*";

std::string Counted(const char* label, std::size_t count) {
  return std::string(label) + std::to_string(count);
}

}  // namespace

TResultsForm::TResultsForm(const std::string& caption, const TRunResults& results, TIDEUtils host)
    : Caption(caption),
      FHost(host),
      FLogPath(results.LogPath),
      FSaveReport(results.SaveReport),
      FReportName(results.ReportName) {
  OutcomeIcon = results.Succeeded ? TMessageIcon::miInformation : TMessageIcon::miError;
  lblOutcome.Caption = results.Succeeded ? TextReplacePerformed : TextReplaceFailed;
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
  ListFollowUps(results.FollowUps);
  btOpenLog.Caption = "&Open Log";
  btOpenLog.Enabled = !FLogPath.empty();
  btSaveReport.Caption = "Save &Report...";
  btSaveReport.Enabled = static_cast<bool>(FSaveReport);
  btClose.Caption = "&Close";
}

std::vector<TNamedControl> TResultsForm::Controls() {
  return {
      {"lblOutcome", &lblOutcome},         {"lblFilesChanged", &lblFilesChanged},
      {"lblConverted", &lblConverted},     {"lblNotConverted", &lblNotConverted},
      {"lbNotConverted", &lbNotConverted}, {"lblFollowUp", &lblFollowUp},
      {"lbFollowUp", &lbFollowUp},         {"btOpenLog", &btOpenLog},
      {"btSaveReport", &btSaveReport},     {"btClose", &btClose},
  };
}

// The headings and items as the command line lists them; each item remembers
// its follow-up.
void TResultsForm::ListFollowUps(const std::vector<TFollowUp>& items) {
  const std::vector<TFollowUp> grouped = GroupedFollowUps(items);
  auto next = grouped.begin();
  for (const std::string& line : FollowUpLines(grouped)) {
    lbFollowUp.Items.push_back(line);
    const bool isItem = line.starts_with(' ');
    FFollowUpTargets.push_back(isItem ? *next++ : TFollowUp{});
  }
  lblFollowUp.Caption = Counted("Left to do by hand: ", grouped.size());
  lblFollowUp.Visible = !grouped.empty();
  lbFollowUp.Visible = !grouped.empty();
}

void TResultsForm::btOpenLogClick() {
  if (FLogPath.empty())
    return;
  if (IUserInterface* ui = FHost.GetUserInterface())
    ui->OpenDocument(FLogPath);
}

void TResultsForm::btSaveReportClick() {
  IUserInterface* ui = FHost.GetUserInterface();
  std::string path = FReportName;
  if (!FSaveReport || ui == nullptr || !ui->SelectSaveFile(TextSaveReport, TextReportFilter, path))
    return;
  try {
    FSaveReport(path);
  } catch (const std::exception& error) {
    ui->MessageBox(error.what(), Caption, TMessageIcon::miError);
  }
}

void TResultsForm::lbFollowUpActivate(int index) {
  if (index < 0 || index >= static_cast<int>(FFollowUpTargets.size()))
    return;
  const TFollowUp& target = FFollowUpTargets[static_cast<std::size_t>(index)];
  if (target.File.empty())
    return;
  if (FHost.ShowSourceLine(target.File, target.Line))
    return;
  if (IUserInterface* ui = FHost.GetUserInterface())
    ui->OpenDocument(target.File);
}

}  // namespace migwizard
