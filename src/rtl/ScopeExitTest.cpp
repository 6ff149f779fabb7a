#include "rtl/ScopeExit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace migwizard {
namespace {

TEST(ScopeExitTest, RunsOnEveryWayOutUnlessReleased) {
  std::string trace;
  {
    TScopeExit guard([&] { trace += "a"; });
  }
  EXPECT_THROW(
      {
        TScopeExit guard([&] { trace += "b"; });
        throw std::runtime_error("step failed");
      },
      std::runtime_error);
  {
    TScopeExit guard([&] { trace += "c"; });
    guard.Release();
  }
  EXPECT_EQ(trace, "ab");
}

// A failing clean-up is reported when nothing else failed, and gives way to
// the error that ended the scope otherwise.
TEST(ScopeExitTest, TheFirstErrorIsTheOneReported) {
  const auto failingCleanUp = [] { throw std::logic_error("clean-up failed"); };
  EXPECT_THROW({ TScopeExit guard(failingCleanUp); }, std::logic_error);
  try {
    TScopeExit guard(failingCleanUp);
    throw std::runtime_error("step failed");
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "step failed");
  }
}

}  // namespace
}  // namespace migwizard
