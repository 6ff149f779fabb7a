// Running deep recursion safely: a helper thread with a very large stack, and
// the address of the current frame to measure how much stack a recursion has
// used. Stacks grow downwards on every platform the system builds for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace migwizard {

// Runs `body` on a new thread whose stack reserves `stackSize` bytes (memory
// is committed only as the stack grows), waits for it, and rethrows on the
// calling thread any exception `body` threw. When the system refuses a stack
// that large, halves of it are tried down to `minimumSize`; `body` receives
// the size obtained. Returns false, without running `body`, when no thread
// could be created at all.
bool RunWithLargeStack(std::size_t stackSize, std::size_t minimumSize,
                       const std::function<void(std::size_t)>& body);

// The address of the calling function's frame.
#if defined(_MSC_VER) && !defined(__clang__)
std::uintptr_t CurrentStackAddress();
#else
inline std::uintptr_t CurrentStackAddress() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}
#endif

}  // namespace migwizard
