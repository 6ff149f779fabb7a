#include "wizard/WizardPageFlow.h"

#include <gtest/gtest.h>

#include <vector>

namespace migwizard {
namespace {

using TPages = std::vector<TWizardPage>;

// The pages Next visits from the first, until it stays on a page.
TPages ForwardRoute(const TPageRoute& route) {
  TPages pages = {TWizardPage::Step1Sheet};
  for (TWizardPage next = PageAfter(pages.back(), route); next != pages.back();
       next = PageAfter(pages.back(), route))
    pages.push_back(next);
  return pages;
}

// Each choice has its route; Back retraces it, and the steps count along it
// up to the step count, which the last page shows.
TEST(WizardPageFlow, NextAndBackFollowTheRouteOfTheChoices) {
  struct TCase {
    const char* Name;
    TPageRoute Route;
    TPages Pages;
  };
  const TCase cases[] = {
      {"restore",
       {true, false},
       {TWizardPage::Step1Sheet, TWizardPage::Step2RestoreSheet, TWizardPage::FinalStepSheet}},
      {"replace a folder",
       {false, false},
       {TWizardPage::Step1Sheet, TWizardPage::Step2ReplaceSheet, TWizardPage::Step3DirSheet,
        TWizardPage::Step4Sheet, TWizardPage::FinalStepSheet}},
      {"replace the project",
       {false, true},
       {TWizardPage::Step1Sheet, TWizardPage::Step2ReplaceSheet, TWizardPage::Step3ProjSheet,
        TWizardPage::Step4Sheet, TWizardPage::FinalStepSheet}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ForwardRoute(c.Route), c.Pages);
    ASSERT_EQ(StepCount(c.Route), static_cast<int>(c.Pages.size()));
    for (std::size_t i = 0; i < c.Pages.size(); ++i) {
      EXPECT_EQ(StepNumber(c.Pages[i], c.Route), static_cast<int>(i) + 1);
      EXPECT_EQ(PageBefore(c.Pages[i], c.Route), c.Pages[i == 0 ? 0 : i - 1]);
    }
  }
}

}  // namespace
}  // namespace migwizard
