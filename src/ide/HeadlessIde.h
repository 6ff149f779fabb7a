// THeadlessIde: a host without a window. It reads a project file (.dpr or
// .dpk) into a project model: module 0 is the project file, then every unit
// named with `in '...'` in its uses or contains clause, in order, as a full
// path. Save, close, reload and open work on this model. The command line and
// the tests use it, and the window host builds on it.
//
// Project files write unit paths the Windows way ('..\Common\Data.pas'):
// backslashes are separators on every platform. A path is resolved relative to
// the project file's folder and found without regard to case; a path that
// cannot be resolved stays a module under its name as written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ide/IdeInterfaces.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// The unit paths named with `in '...'` in a project file's uses or contains
// clauses, as written.
std::vector<std::string> ReadProjectUnitPaths(std::string_view projectText);

class THeadlessProject;
class THeadlessProjectGroup;

class THeadlessIde : public IIdeServices, public IModuleServices, public IActionServices {
 public:
  explicit THeadlessIde(TFileSystem& fileSystem = DefaultFileSystem());
  ~THeadlessIde() override;

  // IIdeServices
  IModuleServices* ModuleServices() override { return this; }
  IActionServices* ActionServices() override { return this; }

  // IModuleServices: the project group, the project, then its units.
  int ModuleCount() const override;
  IModule* Module(int index) override;
  IProjectGroup* ProjectGroup() override;

  // IActionServices
  bool ReloadFile(const std::string& fileName) override;
  bool OpenProject(const std::string& fileName, bool newProjectGroup) override;

  // Closes the open project group, if any.
  void CloseProject();
  // Makes every later save fail (or succeed again), for tests.
  void SetSaveFails(bool fails) { FSaveFails = fails; }
  bool SaveFails() const { return FSaveFails; }
  // Files reloaded and editors shown, in order, for tests and hosts.
  const std::vector<std::string>& ReloadedFiles() const { return FReloadedFiles; }
  const std::vector<std::string>& ShownEditors() const { return FShownEditors; }
  void NoteEditorShown(const std::string& fileName) { FShownEditors.push_back(fileName); }

 private:
  TFileSystem& FFileSystem;
  std::unique_ptr<THeadlessProjectGroup> FGroup;
  std::unique_ptr<THeadlessProjectGroup> FClosedGroup;
  bool FSaveFails = false;
  std::vector<std::string> FReloadedFiles;
  std::vector<std::string> FShownEditors;
};

}  // namespace migwizard
