// The last page of the wizard: the summary of what Finish hands the run,
// composed from the choices themselves (the options as Finish copies them,
// the rule files, the units), so that what the user reads is what runs.
#pragma once

#include <string>
#include <vector>

#include "engine/ReplaceOptions.h"

namespace migwizard {

// A replace as the last page shows it.
struct TReplaceSummary {
  std::string ModeName;                // "Replace BDE components"
  const TReplaceOptions& Choices;      // as the dialog's Finish fills them
  std::vector<std::string> RuleFiles;  // the user's rule files, in order
  // Project mode: the units checked, and those left out because their file
  // is missing.
  std::vector<std::string> Units;
  std::vector<std::string> MissingUnits;
};

// The summary's text, one paragraph per choice.
std::string ReplaceSummaryText(const TReplaceSummary& summary);
std::string RestoreSummaryText(const std::string& undoFile);

// The step's caption and the note below the summary.
inline constexpr const char* TextReplaceStep = "Step 5 - Start units converting";
inline constexpr const char* TextReplaceNote =
    "If you want to review or change any settings, click Back. Otherwise click Finish to start "
    "replacing.";
inline constexpr const char* TextRestoreStep = "Step 3 - Start restoring files";
inline constexpr const char* TextRestoreNote =
    "If you want to review or change any settings, click Back. Otherwise click Finish to start "
    "restoring.";

}  // namespace migwizard
