#include "ide/HostBinding.h"

#include <gtest/gtest.h>

#include "ide/HeadlessIde.h"

namespace migwizard {
namespace {

// A binding sets the host; an inner one for "no host" gives way to the
// outer one again, which leaves nothing bound.
TEST(HostBinding, BindsTheHostAndRestoresWhatWasBoundBefore) {
  THeadlessIde ide;
  {
    const THostBinding binding(&ide);
    EXPECT_EQ(IdeServices(), &ide);
    {
      const THostBinding noHost(nullptr);
      EXPECT_EQ(IdeServices(), nullptr);
    }
    EXPECT_EQ(IdeServices(), &ide);
  }
  EXPECT_EQ(IdeServices(), nullptr);
}

}  // namespace
}  // namespace migwizard
