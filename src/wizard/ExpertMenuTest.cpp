#include "wizard/ExpertMenu.h"

#include <gtest/gtest.h>

#include "testing/host/HeadlessHost.h"

namespace migwizard {
namespace {

using testkit::THeadlessHost;
using testkit::THeadlessMenu;

const TProductMenu Product{"VRXProductMenu", "ZYNTRA", "ZYNTRA &Wizards"};

TEST(RemoveAmpersands, DropsAcceleratorMarksAndKeepsALiteralAmpersand) {
  const std::pair<const char*, const char*> cases[] = {
      {"&Migration Wizard", "Migration Wizard"},
      {"ZYNTRA", "ZYNTRA"},
      {"Save && Close", "Save & Close"},
      {"&&&File", "&File"},
      {"End&", "End"},
      {"", ""},
  };
  for (const auto& [caption, expected] : cases)
    EXPECT_EQ(RemoveAmpersands(caption), expected) << caption;
}

struct TMenuInstall : ::testing::Test {
  THeadlessHost Host;
  THeadlessMenu& Menu = Host.Menu();
  int Clicks = 0;

  std::unique_ptr<TInstalledMenuItem> Install(const TProductMenu& product = Product) {
    return InstallMenuItem(TIDEUtils(&Host), product, "&Migration Wizard", "RExpertItem",
                           [this] { ++Clicks; });
  }
  std::vector<std::string> TopCaptions() {
    std::vector<std::string> captions;
    for (int i = 0; i < Menu.TopLevelCount(); ++i)
      captions.push_back(Menu.TopLevelItem(i)->Caption());
    return captions;
  }
};

TEST_F(TMenuInstall, CreatesTheProductMenuBeforeTheLastItemAndTakesItOutAgain) {
  auto installed = Install();
  EXPECT_EQ(TopCaptions(), (std::vector<std::string>{"&File", "ZYNTRA", "&Help"}));
  IMenuItem* product = Menu.FindItem("VRXProductMenu");
  ASSERT_NE(product, nullptr);
  ASSERT_EQ(product->Count(), 1);
  EXPECT_EQ(product->Item(0), &installed->Item());
  EXPECT_TRUE(Host.ClickMenu({"ZYNTRA", "Migration Wizard"}));
  EXPECT_EQ(Clicks, 1);

  installed.reset();
  EXPECT_EQ(TopCaptions(), (std::vector<std::string>{"&File", "&Help"}));
  EXPECT_EQ(Menu.UnplacedCount(), 0);
}

TEST_F(TMenuInstall, AddsBelowAnExistingProductMenuAndCaptionsItAgain) {
  IMenuItem& existing = Menu.AddTopLevel("VRXProductMenu", "Old caption");
  auto installed = Install();
  EXPECT_EQ(TopCaptions(), (std::vector<std::string>{"&File", "&Help", "ZYNTRA"}));
  ASSERT_EQ(existing.Count(), 1);
  EXPECT_EQ(existing.Item(0)->Caption(), "&Migration Wizard");

  installed.reset();
  EXPECT_EQ(existing.Count(), 0);
  EXPECT_EQ(Menu.FindItem("VRXProductMenu"), &existing);  // not ours to remove
}

TEST_F(TMenuInstall, UsesTheAlternativeCaptionWhenAnotherMenuShowsTheProductCaption) {
  Menu.AddTopLevel("OtherVendor", "&Zyntra");
  auto installed = Install();
  EXPECT_EQ(Menu.FindItem("VRXProductMenu")->Caption(), "ZYNTRA &Wizards");
}

// The scan of the top-level items ends at the product's own item, so only a
// clash placed before it counts.
TEST(MenuInstallScan, OnlyAClashBeforeTheProductMenuChangesItsCaption) {
  using TItems = std::vector<std::pair<const char*, const char*>>;
  struct TCase {
    const char* Name;
    TItems Items;
    const char* Expected;
  };
  const TCase cases[] = {
      {"clash first", {{"OtherVendor", "&Zyntra"}, {"VRXProductMenu", "Old"}}, "ZYNTRA &Wizards"},
      {"clash after", {{"VRXProductMenu", "Old"}, {"OtherVendor", "zyntra"}}, "ZYNTRA"},
      {"no clash", {{"OtherVendor", "Zyntra Tools"}, {"VRXProductMenu", "Old"}}, "ZYNTRA"},
  };
  for (const TCase& c : cases) {
    THeadlessHost host;
    for (const auto& [name, caption] : c.Items)
      host.Menu().AddTopLevel(name, caption);
    auto installed =
        InstallMenuItem(TIDEUtils(&host), Product, "&Migration Wizard", "RExpertItem", nullptr);
    EXPECT_EQ(host.Menu().FindItem("VRXProductMenu")->Caption(), c.Expected) << c.Name;
    EXPECT_EQ(host.Menu().TopLevelCount(), 2 + static_cast<int>(c.Items.size())) << c.Name;
  }
}

TEST_F(TMenuInstall, KeepsTheProductCaptionOnAClashWhenThereIsNoAlternative) {
  Menu.AddTopLevel("OtherVendor", "ZYNTRA");
  auto installed = Install({"VRXProductMenu", "ZYNTRA", ""});
  EXPECT_EQ(Menu.FindItem("VRXProductMenu")->Caption(), "ZYNTRA");
}

TEST_F(TMenuInstall, FailsWithoutAMainMenuOrAPlaceForTheItem) {
  EXPECT_THROW(InstallMenuItem(TIDEUtils(), Product, "&Migration Wizard", "RExpertItem", nullptr),
               EMenuError);

  THeadlessMenu empty(std::vector<std::string>{});
  EXPECT_THROW(CreateMenuItem(empty, "X", "X", 0, nullptr, nullptr), EMenuError);
  EXPECT_EQ(empty.UnplacedCount(), 0);
}

}  // namespace
}  // namespace migwizard
