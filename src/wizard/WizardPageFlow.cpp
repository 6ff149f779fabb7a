#include "wizard/WizardPageFlow.h"

namespace migwizard {

TWizardPage PageAfter(TWizardPage page, const TPageRoute& route) {
  switch (page) {
    case TWizardPage::Step1Sheet:
      return route.Restore ? TWizardPage::Step2RestoreSheet : TWizardPage::Step2ReplaceSheet;
    case TWizardPage::Step2RestoreSheet:
      return TWizardPage::FinalStepSheet;
    case TWizardPage::Step2ReplaceSheet:
      return route.ProjectDestination ? TWizardPage::Step3ProjSheet : TWizardPage::Step3DirSheet;
    case TWizardPage::Step3ProjSheet:
    case TWizardPage::Step3DirSheet:
      return TWizardPage::Step4Sheet;
    case TWizardPage::Step4Sheet:
    case TWizardPage::FinalStepSheet:
      return TWizardPage::FinalStepSheet;
  }
  return page;
}

TWizardPage PageBefore(TWizardPage page, const TPageRoute& route) {
  switch (page) {
    case TWizardPage::Step1Sheet:
    case TWizardPage::Step2RestoreSheet:
    case TWizardPage::Step2ReplaceSheet:
      return TWizardPage::Step1Sheet;
    case TWizardPage::Step3ProjSheet:
    case TWizardPage::Step3DirSheet:
      return TWizardPage::Step2ReplaceSheet;
    case TWizardPage::Step4Sheet:
      return route.ProjectDestination ? TWizardPage::Step3ProjSheet : TWizardPage::Step3DirSheet;
    case TWizardPage::FinalStepSheet:
      return route.Restore ? TWizardPage::Step2RestoreSheet : TWizardPage::Step4Sheet;
  }
  return page;
}

int StepNumber(TWizardPage page, const TPageRoute& route) {
  switch (page) {
    case TWizardPage::Step1Sheet:
      return 1;
    case TWizardPage::Step2RestoreSheet:
    case TWizardPage::Step2ReplaceSheet:
      return 2;
    case TWizardPage::Step3ProjSheet:
    case TWizardPage::Step3DirSheet:
      return 3;
    case TWizardPage::Step4Sheet:
      return 4;
    case TWizardPage::FinalStepSheet:
      break;
  }
  return StepCount(route);
}

int StepCount(const TPageRoute& route) {
  return route.Restore ? 3 : 5;
}

}  // namespace migwizard
