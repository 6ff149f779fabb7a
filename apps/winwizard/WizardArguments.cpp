#include "WizardArguments.h"

namespace migwizard {

const char* const WizardUsage =
    "Usage: migwizard-wizard [PROJECT]\n"
    "Runs the ZYNTRA Migration Wizard on PROJECT (a Delphi .dpr or .dpk file); without\n"
    "PROJECT it asks for one. The Delphi IDE's Tools menu passes its current project\n"
    "($PROJECT). The wizard library vrxwizard.dll is found through MIGWIZARD_PLUGIN or\n"
    "beside this program.\n";

namespace {

struct TPathOption {
  const char* Name;
  TWizardArguments::TAction Action;
};

const TPathOption PathOptions[] = {
    {"--add-to-path", TWizardArguments::AddToPath},
    {"--remove-from-path", TWizardArguments::RemoveFromPath},
};

}  // namespace

TWizardArguments ReadWizardArguments(const std::vector<std::string>& words) {
  TWizardArguments arguments;
  for (const TPathOption& option : PathOptions) {
    if (!words.empty() && words[0] == option.Name) {
      if (words.size() != 2 || words[1].empty())
        return {TWizardArguments::Error, {}, std::string(option.Name) + " takes one folder."};
      return {option.Action, words[1], {}};
    }
  }
  for (const std::string& word : words) {
    if (word == "--help" || word == "-h" || word == "/?")
      return {TWizardArguments::Help, {}, {}};
    if (word == "--version")
      return {TWizardArguments::Version, {}, {}};
  }
  for (const std::string& word : words) {
    if (word.size() > 1 && word[0] == '-')
      return {TWizardArguments::Error, {}, "Unknown option " + word + "."};
    if (!arguments.Project.empty())
      return {TWizardArguments::Error, {}, "Only one project may be given."};
    arguments.Project = word;
  }
  return arguments;
}

}  // namespace migwizard
