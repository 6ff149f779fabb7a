// Where the window host finds the wizard library it loads (with
// TWizardPlugin, wizard/WizardPlugin.h).
#pragma once

#include <string>

namespace migwizard {

// The environment variable that names the wizard library to load.
inline constexpr const char* WizardLibraryVariable = "MIGWIZARD_PLUGIN";

// Where the wizard library is: the file named by MIGWIZARD_PLUGIN, else the
// library beside the executable in `executableDir`, else the one in the
// installed layout's private library folder relative to it, else the one
// this build made.
std::string FindWizardLibrary(const std::string& executableDir);

}  // namespace migwizard
