// CurrentProcessId and ProcessIsAlive on Windows.
#include <windows.h>

#include "rtl/Process.h"

namespace migwizard {

long CurrentProcessId() {
  return static_cast<long>(GetCurrentProcessId());
}

bool ProcessIsAlive(long id) {
  if (id <= 0)
    return false;
  HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (process == nullptr)
    // A process of another user exists although it cannot be opened.
    return GetLastError() == ERROR_ACCESS_DENIED;
  // A process that has ended stays signalled while a handle to it is open;
  // its exit code alone cannot tell an end with code 259 from a live one.
  const bool alive = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return alive;
}

}  // namespace migwizard
