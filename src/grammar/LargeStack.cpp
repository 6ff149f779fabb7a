/*
 * Runs a function on a thread created with a requested stack size and waits for it to finish. When
 * creation fails, the size is halved and creation retried. The job record is shared with the
 * thread: it carries the function and the size obtained in, and any exception out. After the join,
 * the caller rethrows that exception on its own thread. CurrentStackAddress is defined here only
 * for MSVC, which returns a local's address instead of the frame address.
 */
#include "grammar/LargeStack.h"

#include <exception>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace migwizard {

namespace {

// What the helper thread needs, and what it hands back.
struct TLargeStackJob {
  const std::function<void(std::size_t)>* Body = nullptr;
  std::size_t StackSize = 0;
  std::exception_ptr Error;
};

// Every exception is caught on the helper thread so that none escapes its entry function. It is
// stored for the caller to rethrow after the join.
void RunJob(TLargeStackJob& job) {
  try {
    (*job.Body)(job.StackSize);
  } catch (...) {
    job.Error = std::current_exception();
  }
}

#if defined(_WIN32)

DWORD WINAPI JobEntry(LPVOID arg) {
  RunJob(*static_cast<TLargeStackJob*>(arg));
  return 0;
}

bool StartAndJoin(TLargeStackJob& job) {
  // STACK_SIZE_PARAM_IS_A_RESERVATION makes the size a reservation rather than committed memory.
  HANDLE thread = CreateThread(nullptr, job.StackSize, JobEntry, &job,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr)
    return false;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return true;
}

#else

void* JobEntry(void* arg) {
  RunJob(*static_cast<TLargeStackJob*>(arg));
  return nullptr;
}

bool StartAndJoin(TLargeStackJob& job) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0)
    return false;
  pthread_t thread;
  // The thread is created only if the size was accepted. The attribute object is destroyed whether
  // or not the thread started.
  bool started = pthread_attr_setstacksize(&attr, job.StackSize) == 0 &&
                 pthread_create(&thread, &attr, JobEntry, &job) == 0;
  pthread_attr_destroy(&attr);
  if (started)
    pthread_join(thread, nullptr);
  return started;
}

#endif

}  // namespace

bool RunWithLargeStack(std::size_t stackSize, std::size_t minimumSize,
                       const std::function<void(std::size_t)>& body) {
  TLargeStackJob job;
  job.Body = &body;
  // Example: 256 MiB with a minimum of 16 MiB tries 256, 128, 64, 32 and then 16 MiB. The check
  // against zero ends the loop when the minimum is 0.
  for (job.StackSize = stackSize; job.StackSize >= minimumSize && job.StackSize > 0;
       job.StackSize /= 2) {
    if (StartAndJoin(job)) {
      if (job.Error)
        std::rethrow_exception(job.Error);
      return true;
    }
  }
  return false;
}

#if defined(_MSC_VER) && !defined(__clang__)
std::uintptr_t CurrentStackAddress() {
  // volatile keeps the local in memory, so its address lies within the current frame.
  volatile char marker = 0;
  return reinterpret_cast<std::uintptr_t>(&marker);
}
#endif

}  // namespace migwizard
