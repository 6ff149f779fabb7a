#include "grammar/LargeStack.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace migwizard {
namespace {

// Recurses `levels` times with a frame of about a kilobyte; returns the depth.
int Recurse(int levels) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(levels);
  return levels == 0 ? frame[0] : Recurse(levels - 1) + 1;
}

TEST(LargeStack, RunsDeepRecursionOnItsOwnStack) {
  std::size_t obtained = 0;
  int depth = 0;
  // About 100 MiB of frames: far more than a default thread stack holds.
  ASSERT_TRUE(
      RunWithLargeStack(std::size_t{1} << 30, std::size_t{256} << 20, [&](std::size_t size) {
        obtained = size;
        depth = Recurse(100000);
      }));
  EXPECT_GE(obtained, std::size_t{256} << 20);
  EXPECT_EQ(depth, 100000);
}

TEST(LargeStack, CarriesExceptionsBackToTheCaller) {
  EXPECT_THROW(RunWithLargeStack(std::size_t{64} << 20, std::size_t{1} << 20,
                                 [](std::size_t) { throw std::runtime_error("on the helper"); }),
               std::runtime_error);
}

TEST(LargeStack, FrameAddressFallsAsTheStackGrows) {
  const std::uintptr_t outer = CurrentStackAddress();
  std::uintptr_t inner = 0;
  [&]() __attribute__((noinline)) {
    inner = CurrentStackAddress();
  }
  ();
  EXPECT_LT(inner, outer);
}

}  // namespace
}  // namespace migwizard
