// THostBinding: makes a host the process's host for as long as it lives: the
// IDE services that the wizard and TIDEUtils reach, the project source of
// replace jobs, and the program that opens a job's log. When it goes, what
// was bound before is bound again, so bindings nest (a test can bind "no
// host" for a moment inside a fixture that binds one).
#pragma once

#include "engine/ProjectSource.h"
#include "engine/ReplaceJob.h"
#include "ide/IdeInterfaces.h"

namespace migwizard {

class THostBinding {
 public:
  // Binds `services` (null: no host) with the project source that serves
  // the host's open project and `opener` (none: viewing the log does nothing).
  explicit THostBinding(IIdeServices* services, TDocumentOpener opener = nullptr);
  // The same with a project source of the caller's own.
  THostBinding(IIdeServices* services, TProjectSource& projectSource,
               TDocumentOpener opener = nullptr);
  ~THostBinding();
  THostBinding(const THostBinding&) = delete;
  THostBinding& operator=(const THostBinding&) = delete;

 private:
  IIdeServices* FServices;
  TProjectSource* FProjectSource;
  IIdeServices* FEarlierServices;
  TProjectSource* FEarlierProjectSource;
  TDocumentOpener FEarlierOpener;
};

}  // namespace migwizard
