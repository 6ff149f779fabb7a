// What the expert does before a replace starts: it puts the user's rule
// files in force, and previews the run as a dry run whose diffs the preview
// window shows.
#include <utility>

#include "engine/Replace.h"
#include "engine/ReplaceErrors.h"
#include "ide/IDEUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"
#include "wizard/PreviewForm.h"
#include "wizard/PreviewProgress.h"
#include "wizard/ReplaceExpert.h"

namespace migwizard {

namespace {

const char* const TextFamilyNotDeclared =
    "The rule files in force do not declare the component family \"%s\"; choose another on the "
    "first page.";

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

bool TCompReplaceExpert::UseRuleFiles(const std::vector<std::string>& files) {
  if (!FRuleFilesHandler || (files.empty() && FRuleFilesInForce.empty()))
    return true;
  TRulesChange change = FRuleFilesHandler(files);
  if (!change.Problems.empty()) {
    ShowMessage(JoinLines(change.Problems), TMessageIcon::miError);
    return false;
  }
  TakeFamilies(change.Families);
  FRuleFilesInForce = files;
  const int mode = FWizardForm != nullptr ? FWizardForm->GetMode() : RestoreMode;
  if (mode != RestoreMode && ChosenReplacer(mode) == nullptr) {
    ShowMessage(
        FormatText(TextFamilyNotDeclared, {FShownLabels.at(static_cast<std::size_t>(mode))}),
        TMessageIcon::miError);
    return false;
  }
  return true;
}

// The dry run writes nothing in the tree; a cancelled one is said so.
void TCompReplaceExpert::PreviewReplace() {
  Assert(FWizardForm != nullptr, "a preview runs from the wizard");
  TWizardForm& form = *FWizardForm;
  if (!UseRuleFiles(form.RuleFiles()))
    return;
  const TComponentReplacer& replacer = *ChosenReplacer(form.GetMode());
  TReplaceOptions options = FOptions;
  form.CopyChoices(options);
  options.DryRun = true;
  const TReplaceRequest request = MakeRequest(options, form.CheckedUnits());
  std::vector<TPreviewFile> files;
  try {
    RunUnderProgress([&](IProgress& view) {
      TPreviewProgress progress(replacer.FileSystem(), view, RunFolder(options));
      RethrowFailure(Replace(replacer, request, &progress));
      files = progress.Files();
    });
  } catch (const EReplaceCancelled& cancelled) {
    ShowMessage(cancelled.what(), TMessageIcon::miInformation);
    return;
  }
  TPreviewForm window(Title(), std::move(files));
  if (IUserInterface* ui = FHost.GetUserInterface())
    ui->ShowModal(window);
}

std::string TCompReplaceExpert::RunFolder(const TReplaceOptions& options) const {
  if (options.Dest == TReplaceDest::rdProject)
    return ExtractFileDir(FHost.GetCurrentProjectFileName());
  return options.Directory;
}

}  // namespace migwizard
