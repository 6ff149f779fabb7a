#include "WizardFrontEnd.h"

#include <memory>

#include "SourceWindow.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const OpenProjectTitle = "Open Project";
const char* const ProjectFilter = "Delphi projects (*.dpr;*.dpk)|*.dpr;*.dpk|All files (*.*)|*.*";
const char* const TextCannotOpen = "Cannot open the project \"%s\".";
const char* const TextNoWizard = "The wizard library \"%s\" offers no wizard.";

}  // namespace

TWizardFrontEnd::TWizardFrontEnd() = default;

TWizardFrontEnd::~TWizardFrontEnd() {
  FPlugin.reset();
}

int TWizardFrontEnd::Run(const TWizardArguments& arguments, const std::string& libraryPath) {
  std::string project = arguments.Project;
  if (project.empty() && !FUser.SelectFile(OpenProjectTitle, ProjectFilter, project))
    return 0;
  if (!LoadWizard(libraryPath) || !OpenProjectFile(project))
    return 1;
  if (!RunWizard()) {
    FUser.MessageBox(FormatText(TextNoWizard, {libraryPath}), FrontEndTitle, TMessageIcon::miError);
    return 1;
  }
  return 0;
}

bool TWizardFrontEnd::LoadWizard(const std::string& libraryPath) {
  FPlugin.reset();
  try {
    FPlugin = std::make_unique<TWizardPlugin>(libraryPath);
    return FPlugin->Init(*this);
  } catch (const std::exception& error) {
    FPlugin.reset();
    FUser.HandleException(error);
    return false;
  }
}

bool TWizardFrontEnd::OpenProjectFile(const std::string& fileName) {
  if (FIde.OpenProject(fileName, true))
    return true;
  FUser.MessageBox(FormatText(TextCannotOpen, {fileName}), FrontEndTitle, TMessageIcon::miError);
  return false;
}

bool TWizardFrontEnd::ShowSourceLine(const std::string& fileName, int line) {
  std::unique_ptr<TSourceWindow> viewer;
  try {
    viewer = std::make_unique<TSourceWindow>(fileName, line, FUser);
  } catch (const std::exception&) {
    return false;
  }
  viewer->Run(GetActiveWindow());
  return true;
}

// An exception that escapes the click is reported as the host's menu does.
bool TWizardFrontEnd::RunWizard() {
  testkit::THeadlessMenuItem* item = FMenu.FindByCaptions({"ZYNTRA", "Migration Wizard"});
  if (item == nullptr)
    return false;
  try {
    item->Click();
  } catch (const std::exception& error) {
    FUser.HandleException(error);
  }
  return true;
}

}  // namespace migwizard
