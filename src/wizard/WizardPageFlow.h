// The order of the wizard's pages: which page Next and Back lead to under
// the user's choices, and the step a page is. Next's checks (a unit chosen, a
// folder that exists, an undo file that is there) are the dialog's; this is
// only the route.
#pragma once

namespace migwizard {

// The pages of the dialog, in order. Their tabs are hidden: the user moves
// between them only with Next and Back.
enum class TWizardPage {
  Step1Sheet,
  Step2RestoreSheet,
  Step2ReplaceSheet,
  Step3ProjSheet,
  Step3DirSheet,
  Step4Sheet,
  FinalStepSheet,
};
inline constexpr int WizardPageCount = 7;

// The choices the route depends on.
struct TPageRoute {
  bool Restore = false;             // restore from an undo file, not replace
  bool ProjectDestination = false;  // the open project's units, not a folder
};

// The page Next leads to once the page's checks pass; the last page leads
// nowhere (itself).
TWizardPage PageAfter(TWizardPage page, const TPageRoute& route);
// The page Back leads to; the first page leads nowhere (itself).
TWizardPage PageBefore(TWizardPage page, const TPageRoute& route);
// The step number of a page ("Step n of m"), from 1, and the number of
// steps of the route.
int StepNumber(TWizardPage page, const TPageRoute& route);
int StepCount(const TPageRoute& route);

}  // namespace migwizard
