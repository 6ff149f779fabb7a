// TPluginHost: a headless host with the product's wizard library loaded and
// initialised, the user's settings store moved into a temporary folder, and
// that folder at hand for the test's files. The library is unloaded before
// the host goes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "rtl/IniSettings.h"
#include "testing/TempDir.h"
#include "testing/host/HeadlessHost.h"
#include "wizard/WizardPlugin.h"

namespace migwizard::testkit {

class TPluginHost {
 public:
  explicit TPluginHost(const std::string& pluginPath);
  ~TPluginHost();
  TPluginHost(const TPluginHost&) = delete;
  TPluginHost& operator=(const TPluginHost&) = delete;

  THeadlessHost& Host() { return *FHost; }
  TScriptedUserInterface& User() { return FHost->User(); }
  const TTempDir& Dir() const { return FDir; }
  // The wizard the library registered, or null.
  IWizard* Wizard() const;
  // Clicks ZYNTRA > Migration Wizard; false when the item is not there.
  bool ClickWizard();
  void Unload() { FPlugin->Unload(); }

  // The settings store as it lies on disk, and whether anything was saved.
  TIniSettings Settings() const;
  bool SettingsSaved() const;

 private:
  TTempDir FDir;
  std::optional<std::string> FOldConfigDir;
  std::unique_ptr<THeadlessHost> FHost;
  std::unique_ptr<TWizardPlugin> FPlugin;
};

}  // namespace migwizard::testkit
