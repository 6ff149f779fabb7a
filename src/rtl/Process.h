// The current process and whether another one still runs: what tells a
// killed run's leftovers from those of a run that is still working.
#pragma once

namespace migwizard {

// The system's number of this process.
long CurrentProcessId();
// True while the process `id` exists (also when it belongs to another user).
bool ProcessIsAlive(long id);

}  // namespace migwizard
