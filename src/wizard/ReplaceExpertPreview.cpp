// What the expert does before a replace starts: it puts the user's rule
// files in force, and previews the run as a dry run whose diffs the preview
// window shows.
#include <utility>

#include "engine/ObservedReplace.h"
#include "engine/ReplaceJob.h"
#include "ide/IDEUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/PathUtils.h"
#include "wizard/PreviewForm.h"
#include "wizard/PreviewProgress.h"
#include "wizard/ReplaceExpert.h"

namespace migwizard {

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += (text.empty() ? "" : "\n") + line;
  return text;
}

// The shared options as they were when it was made, again when it goes.
class TOptionsKept {
 public:
  explicit TOptionsKept(TReplaceOptions& options) : FOptions(options), FKept(options) {}
  ~TOptionsKept() { FOptions = FKept; }
  TOptionsKept(const TOptionsKept&) = delete;
  TOptionsKept& operator=(const TOptionsKept&) = delete;

 private:
  TReplaceOptions& FOptions;
  TReplaceOptions FKept;
};

}  // namespace

bool TCompReplaceExpert::UseRuleFiles(const std::vector<std::string>& files) {
  if (!FRuleFilesHandler || (files.empty() && FRuleFilesInForce.empty()))
    return true;
  TRulesChange change = FRuleFilesHandler(files);
  if (!change.Problems.empty()) {
    ShowMessage(JoinLines(change.Problems), TMessageIcon::miError);
    return false;
  }
  Assert(change.Replacers.size() == FReplacers.size(), "the rules changed the replacers' count");
  FReplacers = std::move(change.Replacers);
  FRuleFilesInForce = files;
  return true;
}

// The dry run writes nothing in the tree; a cancelled one is said so.
void TCompReplaceExpert::PreviewReplace() {
  Assert(FWizardForm != nullptr, "a preview runs from the wizard");
  TWizardForm& form = *FWizardForm;
  if (!UseRuleFiles(form.RuleFiles()))
    return;
  TComponentReplacer& replacer = GetReplacer(form.GetMode());
  std::vector<TPreviewFile> files;
  try {
    TOptionsKept kept(replacer.Options());
    form.CopyChoices(replacer.Options());
    replacer.Options().DryRun = true;
    RunUnderProgress([&](IProgress& view) {
      TPreviewProgress progress(replacer, view, RunFolder(replacer.Options()));
      ReplaceObserved(replacer, progress);
      files = progress.Files();
    });
  } catch (const EReplaceCancelled& cancelled) {
    ShowMessage(cancelled.what(), TMessageIcon::miInformation);
    return;
  }
  TPreviewForm window(Title(), std::move(files));
  if (IUserInterface* ui = TIDEUtils::GetUserInterface())
    ui->ShowModal(window);
}

std::string TCompReplaceExpert::RunFolder(const TReplaceOptions& options) {
  if (options.Dest == TReplaceDest::rdProject)
    return ExtractFileDir(TIDEUtils::GetCurrentProjectFileName());
  return options.Directory;
}

}  // namespace migwizard
