// TPluginLibrary: a wizard library loaded the way a host loads it: open it,
// look up INITWIZARD0001, call it with the host's services and registration
// procedure; at the end forget the registered wizards and close it.
#pragma once

#include <string>

#include "testing/host/HeadlessHost.h"
#include "wizard/WizardEntry.h"

namespace migwizard::testing {

class TPluginLibrary {
 public:
  // Loads the library; throws std::runtime_error with dlerror's text when it
  // cannot be loaded or has no entry point.
  explicit TPluginLibrary(const std::string& path);
  // Unloads the library when Unload has not run.
  ~TPluginLibrary();
  TPluginLibrary(const TPluginLibrary&) = delete;
  TPluginLibrary& operator=(const TPluginLibrary&) = delete;

  // Calls the entry point for `host`; its result.
  bool Init(THeadlessHost& host);
  // Makes the host forget the library's wizards, then closes the library.
  void Unload();
  bool Loaded() const { return FHandle != nullptr; }
  // Whether the system still holds a library of this path after dlclose.
  static bool IsResident(const std::string& path);

 private:
  void* FHandle = nullptr;
  TWizardInitProc FInit = nullptr;
  THeadlessHost* FHost = nullptr;
};

}  // namespace migwizard::testing
