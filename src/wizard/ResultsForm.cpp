#include "wizard/ResultsForm.h"

#include <exception>

#include "engine/FollowUpGroups.h"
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
      FChecklistPath(results.ChecklistPath),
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
  ListFollowUps(results.FollowUps, results.BaseFolder);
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

// The headings, groups and places as the command line lists them, paths
// relative to the run's folder; each line that names a place remembers its
// follow-up, and a group's heading its first place.
void TResultsForm::ListFollowUps(const TFollowUpList& items, const std::string& baseFolder) {
  const std::vector<TFollowUpGroup> groups = GroupFollowUps(items);
  TShownPaths shown(baseFolder);
  auto group = groups.begin();
  std::size_t place = 0;
  ForEachGroupLine(
      groups, [&shown](const std::string& file) -> const std::string& { return shown.Of(file); },
      [&](std::string_view line) {
        lbFollowUp.Items.emplace_back(line);
        if (!line.starts_with(' ')) {
          FFollowUpTargets.emplace_back();
          return;
        }
        FFollowUpTargets.push_back(group->Places[place]);
        // A heading of several places is followed by its places, the first
        // of them at the heading's own target.
        const bool heading = group->Places.size() > 1 && !line.starts_with("    ");
        if (!heading && ++place == group->Places.size()) {
          ++group;
          place = 0;
        }
      });
  lblFollowUp.Caption = Counted("Left to do by hand: ", PlaceCount(groups));
  lblFollowUp.Visible = !groups.empty();
  lbFollowUp.Visible = !groups.empty();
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
