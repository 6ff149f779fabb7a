#include "ide/HostBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/HeadlessIde.h"
#include "ide/IdeProjectSource.h"

namespace migwizard {
namespace {

class TNoProject : public TProjectSource {
 public:
  std::string ProjectFileName() override { return ""; }
  int ModuleCount() override { return 0; }
  std::string ModuleFileName(int) override { return ""; }
};

// A binding sets the host, its project source and its opener; an inner one
// for "no host" gives way to the outer one again, which leaves nothing bound.
TEST(HostBinding, BindsTheHostAndRestoresWhatWasBoundBefore) {
  THeadlessIde ide;
  std::vector<std::string> opened;
  {
    const THostBinding binding(&ide,
                               [&opened](const std::string& file) { opened.push_back(file); });
    EXPECT_EQ(IdeServices(), &ide);
    EXPECT_EQ(ProjectSource(), &IdeProjectSource());
    {
      TNoProject own;
      const THostBinding noHost(nullptr, own);
      EXPECT_EQ(IdeServices(), nullptr);
      EXPECT_EQ(ProjectSource(), &own);
    }
    EXPECT_EQ(IdeServices(), &ide);
    EXPECT_EQ(ProjectSource(), &IdeProjectSource());
    const TDocumentOpener bound = SetDocumentOpener(nullptr);
    ASSERT_TRUE(bound);
    bound("/p/Wiz_Log.txt");
    SetDocumentOpener(bound);
  }
  EXPECT_EQ(opened, std::vector<std::string>{"/p/Wiz_Log.txt"});
  EXPECT_EQ(IdeServices(), nullptr);
  EXPECT_EQ(ProjectSource(), nullptr);
  EXPECT_FALSE(SetDocumentOpener(nullptr));
}

}  // namespace
}  // namespace migwizard
