// TWizardPlugin: a wizard library loaded the way an IDE loads one: load the
// library, look up its entry point INITWIZARD0001 and call it with the
// host's services and registration procedure. Unloading makes the host
// forget the library's wizards first, then closes the library (which takes
// its menu items out of the host's menu on its way out).
#pragma once

#include <QLibrary>
#include <string>

#include "wizard/WizardEntry.h"

namespace migwizard {

class TGuiHost;

// The environment variable that names the wizard library to load.
inline constexpr const char* WizardLibraryVariable = "MIGWIZARD_PLUGIN";

// Where the wizard library is: the file named by MIGWIZARD_PLUGIN, else the
// library beside the executable in `executableDir`, else the one in the
// installed layout's private library folder relative to it, else the one
// this build made.
std::string FindWizardLibrary(const std::string& executableDir);

class TWizardPlugin {
 public:
  // Loads the library; throws migwizard::Exception with the loader's message
  // when it cannot be loaded or has no entry point.
  explicit TWizardPlugin(const std::string& path);
  ~TWizardPlugin();
  TWizardPlugin(const TWizardPlugin&) = delete;
  TWizardPlugin& operator=(const TWizardPlugin&) = delete;

  // Calls the entry point for `host`; its result.
  bool Init(TGuiHost& host);
  void Unload();
  bool Loaded() const { return FLibrary.isLoaded(); }

 private:
  QLibrary FLibrary;
  TWizardInitProc FInit = nullptr;
  TGuiHost* FHost = nullptr;
};

}  // namespace migwizard
