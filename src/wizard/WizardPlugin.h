// A wizard library loaded the way an IDE loads one, shared by every host:
// load the library, look up its entry point INITWIZARD0001 and call it with
// the host's services and registration procedure. Unloading makes the host
// forget the library's wizards first, then closes the library (which takes
// its menu items out of the host's menu on its way out).
#pragma once

#include <string>
#include <vector>

#include "wizard/WizardEntry.h"

namespace migwizard {

// A host's services together with the wizards a library registered with it.
class TWizardHost : public IIdeServices {
 public:
  // The registration procedure handed to wizard libraries; `hostContext` is
  // the TWizardHost.
  static bool RegisterWizard(void* hostContext, IWizard* wizard);
  const std::vector<IWizard*>& Wizards() const { return FWizards; }
  // Drops the registered wizards, before their library is unloaded.
  void ForgetWizards() { FWizards.clear(); }

 private:
  std::vector<IWizard*> FWizards;
};

class TWizardPlugin {
 public:
  // Loads the library; throws Exception naming the file with the loader's
  // reason when it cannot be loaded or has no entry point.
  explicit TWizardPlugin(const std::string& path);
  // Unloads the library when Unload has not run.
  ~TWizardPlugin();
  TWizardPlugin(const TWizardPlugin&) = delete;
  TWizardPlugin& operator=(const TWizardPlugin&) = delete;

  // Calls the entry point for `host`; its result.
  bool Init(TWizardHost& host);
  // Makes the host forget the library's wizards, then closes the library.
  void Unload();
  bool Loaded() const { return FHandle != nullptr; }
  // Whether the system still holds a library of this path after closing it.
  static bool IsResident(const std::string& path);

 private:
  void* FHandle = nullptr;
  TWizardInitProc FInit = nullptr;
  TWizardHost* FHost = nullptr;
};

}  // namespace migwizard
