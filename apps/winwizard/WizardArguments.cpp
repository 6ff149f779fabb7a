#include "WizardArguments.h"

namespace migwizard {

const char* const WizardUsage =
    "Usage: migwizard-wizard [PROJECT]\n"
    "Runs the ZYNTRA Migration Wizard on PROJECT (a Delphi .dpr or .dpk file); without\n"
    "PROJECT it asks for one. The Delphi IDE's Tools menu passes its current project\n"
    "($PROJECT). The wizard library vrxwizard.dll is found through MIGWIZARD_PLUGIN or\n"
    "beside this program.\n";

namespace {

// The options the installer runs the program with, each the only option
// given: the PATH options take the folder, the Tools menu ones nothing.
struct TInstallerOption {
  const char* Name;
  TWizardArguments::TAction Action;
  bool TakesFolder;
};

const TInstallerOption InstallerOptions[] = {
    {"--add-to-path", TWizardArguments::AddToPath, true},
    {"--remove-from-path", TWizardArguments::RemoveFromPath, true},
    {"--add-to-delphi-tools", TWizardArguments::AddToDelphiTools, false},
    {"--remove-from-delphi-tools", TWizardArguments::RemoveFromDelphiTools, false},
};

}  // namespace

TWizardArguments ReadWizardArguments(const std::vector<std::string>& words) {
  TWizardArguments arguments;
  for (const TInstallerOption& option : InstallerOptions) {
    if (words.empty() || words[0] != option.Name)
      continue;
    if (!option.TakesFolder)
      return words.size() == 1
                 ? TWizardArguments{option.Action, {}, {}}
                 : TWizardArguments{TWizardArguments::Error,
                                    {},
                                    std::string(option.Name) + " takes no other word."};
    if (words.size() != 2 || words[1].empty())
      return {TWizardArguments::Error, {}, std::string(option.Name) + " takes one folder."};
    return {option.Action, words[1], {}};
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
