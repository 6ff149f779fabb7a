// TProjectSource: where a replace job in project mode learns the open
// project's file name and its modules. The engine cannot reach the host
// (the host layer sits above it), so the host registers an adapter here at
// start-up (ide/IdeProjectSource.h) and tests register their own.
#pragma once

#include <string>

namespace migwizard {

class TProjectSource {
 public:
  virtual ~TProjectSource() = default;
  // The full path of the open project's file; empty without a project.
  virtual std::string ProjectFileName() = 0;
  // The project's module entries; entry 0 is the project file itself.
  virtual int ModuleCount() = 0;
  // The file name of a module entry; may be empty.
  virtual std::string ModuleFileName(int index) = 0;
};

// Registers the process's project source (borrowed; null to clear it). The
// registration is process-wide, like the host it stands for.
void SetProjectSource(TProjectSource* source);
// The registered project source, or null.
TProjectSource* ProjectSource();

}  // namespace migwizard
