// The errors of a replace run, apart from the job that throws them, so that
// the checks it runs and the front ends that report them need only these.
#pragma once

#include "rtl/Exceptions.h"

namespace migwizard {

// A run that cannot start or go on: no project, no folder, no temporary
// folder, two files of the same name, a backup copy that failed.
class EReplaceError : public Exception {
 public:
  using Exception::Exception;
};

// A run that the progress observer asked to stop before the copy back; no
// original was changed.
class EReplaceCancelled : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be read as text or as a form (a NUL byte in a text
// form, a damaged binary form, invalid UTF-16). With the options'
// SkipDamaged the run lists it and leaves it as it is, with its pair.
class EDamagedFile : public EReplaceError {
 public:
  using EReplaceError::EReplaceError;
};

// Runs `read`, which reads a file's bytes as text or as a form: what it
// throws says that the file is damaged.
template <typename TRead>
auto AsDamaged(TRead&& read) {
  try {
    return read();
  } catch (const EAssertionFailed&) {
    throw;
  } catch (const Exception& error) {
    throw EDamagedFile(error.Message());
  }
}

}  // namespace migwizard
