// The command line of migwizard-wizard: `migwizard-wizard [PROJECT]`, or
// --help, or --version. A project given is the project the wizard works on;
// without one the program asks for it. Words are UTF-8, as the program reads
// its wide command line.
#pragma once

#include <string>
#include <vector>

namespace migwizard {

struct TWizardArguments {
  enum TAction { Run, Help, Version, Error };
  TAction Action = Run;
  // The project file as given (Run), or the problem (Error).
  std::string Project;
  std::string Problem;
};

// The usage text of --help.
extern const char* const WizardUsage;

// Reads the words after the program's name.
TWizardArguments ReadWizardArguments(const std::vector<std::string>& words);

}  // namespace migwizard
