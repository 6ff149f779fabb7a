#include "testing/host/PluginHost.h"

#include <cstdlib>
#include <filesystem>

#include "testing/Environment.h"

namespace migwizard::testkit {

namespace {

const char* const ConfigDirVariable = "MIGWIZARD_CONFIG_DIR";

}  // namespace

TPluginHost::TPluginHost(const std::string& pluginPath) {
  if (const char* old = std::getenv(ConfigDirVariable))
    FOldConfigDir = old;
  testkit::SetEnvironment(ConfigDirVariable, (FDir / "config").c_str());
  FHost = std::make_unique<THeadlessHost>();
  FPlugin = std::make_unique<TWizardPlugin>(pluginPath);
  FPlugin->Init(*FHost);
}

TPluginHost::~TPluginHost() {
  FPlugin.reset();
  FHost.reset();
  if (FOldConfigDir)
    testkit::SetEnvironment(ConfigDirVariable, FOldConfigDir->c_str());
  else
    testkit::SetEnvironment(ConfigDirVariable, nullptr);
}

IWizard* TPluginHost::Wizard() const {
  const auto& wizards = FHost->Wizards();
  return wizards.empty() ? nullptr : wizards.front();
}

bool TPluginHost::ClickWizard() {
  return FHost->ClickMenu({"ZYNTRA", "Migration Wizard"});
}

TIniSettings TPluginHost::Settings() const {
  return TIniSettings(TIniSettings::DefaultFileName());
}

bool TPluginHost::SettingsSaved() const {
  return std::filesystem::exists(TIniSettings::DefaultFileName());
}

}  // namespace migwizard::testkit
