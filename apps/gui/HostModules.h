// THostModules: the window host's views of the project model's modules. The
// host serves the modules of THeadlessIde through these views so that what
// the wizard does to them shows in the window: showing a unit's editor brings
// its source tab to the front, and closing the project group goes through the
// host, which empties the module list and the tabs.
//
// A view stands for one module of the model and forwards everything else to
// it. Views are made on first use and keep their identity, so a module's
// owner is the very project the host reports as the current one. Views of a
// closed project group stay valid until the next Retire, as the model keeps
// the closed group until the next open.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ide/IdeInterfaces.h"

namespace migwizard {

// What the views tell the host.
class THostModuleEvents {
 public:
  virtual ~THostModuleEvents() = default;
  // The editor of this file was brought to the front.
  virtual void EditorShown(const std::string& fileName) = 0;
  // The project group asks to be closed; true when closed.
  virtual bool CloseProjectGroup() = 0;
};

class THostModules {
 public:
  explicit THostModules(THostModuleEvents& events) : FEvents(events) {}
  ~THostModules();
  THostModules(const THostModules&) = delete;
  THostModules& operator=(const THostModules&) = delete;

  // The view of a module of the model (null for null).
  IModule* Wrap(IModule* module);
  IProject* WrapProject(IProject* project);
  IProjectGroup* WrapGroup(IProjectGroup* group);
  // The open group is being closed (or replaced): its views become the
  // retired ones, and the views retired before are freed.
  void Retire();

  THostModuleEvents& Events() const { return FEvents; }

 private:
  THostModuleEvents& FEvents;
  std::map<const IModule*, std::unique_ptr<IModule>> FViews;
  std::map<const IModule*, std::unique_ptr<IModule>> FRetired;
};

}  // namespace migwizard
