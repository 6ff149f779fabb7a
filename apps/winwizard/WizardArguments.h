// The command line of migwizard-wizard: `migwizard-wizard [PROJECT]`, or
// --help, or --version. A project given is the project the wizard works on;
// without one the program asks for it. The installer adds the program's
// folder to the user's PATH and takes it out again with --add-to-path DIR
// and --remove-from-path DIR, and puts the program on the Delphi IDE's Tools
// menu with --add-to-delphi-tools and takes it off with
// --remove-from-delphi-tools. Words are UTF-8, as the program reads its wide
// command line.
#pragma once

#include <string>
#include <vector>

namespace migwizard {

struct TWizardArguments {
  enum TAction {
    Run,
    Help,
    Version,
    AddToPath,
    RemoveFromPath,
    AddToDelphiTools,
    RemoveFromDelphiTools,
    Error
  };
  TAction Action = Run;
  // The project file as given (Run), or the folder (AddToPath,
  // RemoveFromPath).
  std::string Project;
  // What is wrong with the words (Error).
  std::string Problem;
};

// The usage text of --help.
extern const char* const WizardUsage;

// Reads the words after the program's name.
TWizardArguments ReadWizardArguments(const std::vector<std::string>& words);

}  // namespace migwizard
