// What a host (an IDE with a window, or the headless project model) offers
// the conversion: the open project group and project, its modules and their
// editors, and the actions save, close, reload and open.
//
// The interfaces are small on purpose: the engine and the wizard reach the
// host only through them, so any project model can serve. Objects handed out
// by a host stay owned by the host and live until the project group is closed.
#pragma once

#include <string>

namespace migwizard {

class IProject;

// A view of one file of a module (a unit's source, its form).
class IEditor {
 public:
  virtual ~IEditor() = default;
  virtual std::string FileName() const = 0;
  // True for the source editor of a unit (not a form designer).
  virtual bool IsSourceEditor() const = 0;
  // Brings the editor to the front.
  virtual void Show() = 0;
};

// A module open in the host: a project group, a project, or a unit with its form.
class IModule {
 public:
  virtual ~IModule() = default;
  virtual std::string FileName() const = 0;
  // The files of the module (a unit with a form has two) and their editors.
  virtual int ModuleFileCount() const = 0;
  virtual IEditor* ModuleFileEditor(int index) = 0;
  // The projects that own the module.
  virtual int OwnerCount() const = 0;
  virtual IProject* Owner(int index) = 0;
};

class IProject : public virtual IModule {
 public:
  // The project's module entries; entry 0 is the project file itself.
  virtual int GetModuleCount() const = 0;
  // The file name of a module entry; may be empty.
  virtual std::string GetModuleFileName(int index) const = 0;
  // Saves the project and its units; false when it could not be saved.
  virtual bool Save(bool forceSave) = 0;
};

class IProjectGroup : public virtual IModule {
 public:
  // The active project, or null when the group holds none.
  virtual IProject* ActiveProject() = 0;
  // Closes the group with its projects; true when closed.
  virtual bool Close() = 0;
};

// The modules open in the host, in the host's order.
class IModuleServices {
 public:
  virtual ~IModuleServices() = default;
  virtual int ModuleCount() const = 0;
  virtual IModule* Module(int index) = 0;
  // The project group among the open modules, or null.
  virtual IProjectGroup* ProjectGroup() = 0;
};

// File actions of the host.
class IActionServices {
 public:
  virtual ~IActionServices() = default;
  // Reloads a file from disk into its open editor; true when reloaded.
  virtual bool ReloadFile(const std::string& fileName) = 0;
  // Opens a project, as a new project group; true when opened.
  virtual bool OpenProject(const std::string& fileName, bool newProjectGroup) = 0;
};

// The host as a whole; the host sets it with SetIdeServices before any
// conversion or wizard code runs, and clears it when it goes.
class IIdeServices {
 public:
  virtual ~IIdeServices() = default;
  virtual IModuleServices* ModuleServices() = 0;
  virtual IActionServices* ActionServices() = 0;
};

// The process's host; null when no host has been set.
IIdeServices* IdeServices();
void SetIdeServices(IIdeServices* services);

}  // namespace migwizard
