// The wizard library loaded as a host loads it: its entry point, its expert
// in the host's menu, and a clean unload.
#include <gtest/gtest.h>

#include "ide/IDEUtils.h"
#include "testing/host/PluginHost.h"
#include "wizard/WizardEntry.h"
#include "wizard/WizardPlugin.h"

namespace migwizard {
namespace {

using testkit::THeadlessHost;
using testkit::TPluginHost;

const char* const PluginPath = MIGWIZARD_PLUGIN_PATH;

TEST(Plugin, RegistersItsExpertInstallsTheMenuAndLeavesNothingBehindWhenUnloaded) {
  for (int cycle = 0; cycle < 2; ++cycle) {
    TPluginHost plugin(PluginPath);
    IWizard* wizard = plugin.Wizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->GetIDString(), "Velmora.BDE/IBXMigrationWizard.ZYNTRA");
    EXPECT_EQ(wizard->GetName(), "BDE/IBX Migration Wizard");
    EXPECT_EQ(wizard->GetState(), 0u);

    testkit::THeadlessMenu& menu = plugin.Host().Menu();
    ASSERT_EQ(menu.TopLevelCount(), 3);
    IMenuItem* product = menu.TopLevelItem(1);  // just before the host's last menu
    EXPECT_EQ(product->Caption(), "&ZYNTRA");
    ASSERT_EQ(product->Count(), 1);
    EXPECT_EQ(product->Item(0)->Caption(), "&Migration Wizard");
    EXPECT_EQ(product->Item(0)->Name(), "RExpertItemBDE_IBXZYNTRA");

    plugin.Unload();
    EXPECT_FALSE(TWizardPlugin::IsResident(PluginPath))
        << "the library stays loaded after dlclose; build it with -fno-gnu-unique";
    EXPECT_EQ(menu.TopLevelCount(), 2);
    EXPECT_EQ(menu.FindItem("RExpertItemBDE_IBXZYNTRA"), nullptr);
    EXPECT_EQ(menu.UnplacedCount(), 0);
    EXPECT_FALSE(plugin.ClickWizard());
  }
}

class TMenulessHost : public THeadlessHost {
 public:
  IMainMenu* MainMenu() override { return nullptr; }
};

TEST(Plugin, ReportsAFailedRegistrationThroughTheHostAndStillSucceeds) {
  TMenulessHost host;
  TWizardPlugin library(PluginPath);
  EXPECT_TRUE(library.Init(host));
  EXPECT_TRUE(host.Wizards().empty());
  ASSERT_EQ(host.User().Exceptions().size(), 1u);
  EXPECT_EQ(host.User().Exceptions()[0], "The host offers no main menu.");
}

}  // namespace
}  // namespace migwizard
