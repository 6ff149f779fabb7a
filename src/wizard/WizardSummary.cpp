#include "wizard/WizardSummary.h"

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// The checked units, then those left out because their file is missing.
std::string UnitsText(const TReplaceSummary& summary) {
  std::string text = "Units list:\n";
  for (const std::string& unit : summary.Units)
    text += unit + "\n";
  if (summary.MissingUnits.empty())
    return text;
  text += "\nWarning: left out, file not found:\n";
  for (const std::string& unit : summary.MissingUnits)
    text += unit + "\n";
  return text;
}

}  // namespace

std::string ReplaceSummaryText(const TReplaceSummary& summary) {
  const TReplaceOptions& choices = summary.Choices;
  const bool project = choices.Dest == TReplaceDest::rdProject;
  std::string text = "Mode: " + summary.ModeName + "\n\n";
  text += "Scan destination: ";
  if (project)
    text += "Current open project\n\n";
  else
    text += FormatText("Folder \"%s\"\n\n", {choices.Directory});
  if (choices.MakeBackup)
    text += FormatText("Backup dir: \"%s\"\n\n", {choices.BackupDir});
  if (choices.WriteLog) {
    text += "Write log file\n\n";
    if (choices.ViewLog)
      text += "View log afer replace\n\n";
  }
  for (const std::string& file : summary.RuleFiles)
    text += FormatText("Rule file: \"%s\"\n\n", {file});
  for (const std::string& pattern : choices.Exclude)
    text += FormatText("Exclude: \"%s\"\n\n", {pattern});
  if (choices.RenamePropertiesInCode)
    text += "Rename properties in code\n\n";
  if (project)
    text += UnitsText(summary);
  return text;
}

std::string RestoreSummaryText(const std::string& undoFile) {
  return "Mode: Restore original files from backup\n\n" +
         FormatText("Undo file: \"%s\"\n\n", {undoFile});
}

}  // namespace migwizard
