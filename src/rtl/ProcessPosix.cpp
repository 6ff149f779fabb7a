// CurrentProcessId and ProcessIsAlive on a POSIX system.
#include "rtl/Process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace migwizard {

long CurrentProcessId() {
  return static_cast<long>(::getpid());
}

bool ProcessIsAlive(long id) {
  if (id <= 0)
    return false;
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

}  // namespace migwizard
