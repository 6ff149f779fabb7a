#include "GuiHost.h"

#include "ide/IDEUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const OpenProjectTitle = "Open Project";
const char* const ProjectFilter = "Delphi projects (*.dpr;*.dpk)|*.dpr;*.dpk|All files (*.*)|*.*";
const char* const TextCannotOpen = "Cannot open the project \"%s\".";
const char* const AboutTitle = "About migwizard";
const char* const AboutText =
    "migwizard " MIGWIZARD_VERSION
    "\n\nAn IDE-like host for the ZYNTRA migration wizard. Open a Delphi project, "
    "then choose ZYNTRA > Migration Wizard to convert its BDE or IBX components.\n\n"
    "Copyright 2026 The migwizard developers.\nReleased under the MIT licence.";

IProject* CurrentProject(THeadlessIde& ide) {
  IProjectGroup* group = ide.ProjectGroup();
  return group ? group->ActiveProject() : nullptr;
}

}  // namespace

TGuiHost::TGuiHost(TMainWindow& window) : FWindow(window), FModules(*this), FUser(&window) {
  FWindow.Menu().SetExceptionHandler(
      [this](const std::exception& error) { FUser.HandleException(error); });
  FWindow.SetCommands(
      {[this] { ChooseProject(); }, [this] { CloseProject(); }, [this] { ShowAbout(); }});
  FWindow.SetModalRunner([this](QDialog& dialog) { return FUser.RunModal(dialog); });
  FUser.SetDocumentViewer(
      [this](const std::string& fileName) { return FWindow.OpenSource(fileName) != nullptr; });
  FUser.SetChecklistViewer([this](const std::string& path) { FWindow.ShowChecklist(path); });
  FWindow.Checklist().Panel().Host = TIDEUtils(this);
}

TGuiHost::~TGuiHost() {
  FWindow.SetCommands({});
  FWindow.SetModalRunner(nullptr);
  FUser.SetDocumentViewer(nullptr);
  FUser.SetChecklistViewer(nullptr);
  FWindow.Menu().SetExceptionHandler(nullptr);
}

bool TGuiHost::ReloadFile(const std::string& fileName) {
  const bool reloaded = FIde.ReloadFile(fileName);
  FWindow.ReloadSource(fileName);
  return reloaded;
}

bool TGuiHost::OpenProject(const std::string& fileName, bool newProjectGroup) {
  FModules.Retire();
  const bool opened = FIde.OpenProject(fileName, newProjectGroup);
  ShowOpenProject();
  return opened;
}

bool TGuiHost::ShowSourceLine(const std::string& fileName, int line) {
  TCodeEditor* editor = FWindow.OpenSource(fileName);
  if (editor == nullptr)
    return false;
  editor->GoToLine(line);
  return true;
}

void TGuiHost::CloseProject() {
  FModules.Retire();
  FIde.CloseProject();
  ShowOpenProject();
}

void TGuiHost::ChooseProject() {
  IProject* project = CurrentProject(FIde);
  std::string fileName = project ? project->FileName() : std::string();
  if (FUser.SelectFile(OpenProjectTitle, ProjectFilter, fileName))
    OpenProjectFile(fileName);
}

bool TGuiHost::OpenProjectFile(const std::string& fileName) {
  if (OpenProject(fileName, true))
    return true;
  FUser.MessageBox(FormatText(TextCannotOpen, {fileName}), HostTitle, TMessageIcon::miError);
  return false;
}

void TGuiHost::ShowAbout() {
  FUser.MessageBox(AboutText, AboutTitle, TMessageIcon::miInformation);
}

void TGuiHost::EditorShown(const std::string& fileName) {
  FWindow.ShowSource(fileName);
}

bool TGuiHost::CloseProjectGroup() {
  CloseProject();
  return true;
}

// The window shows the project's module entries, the project file first.
void TGuiHost::ShowOpenProject() {
  std::vector<std::string> modules;
  if (IProject* project = CurrentProject(FIde)) {
    for (int i = 0; i < project->GetModuleCount(); ++i)
      modules.push_back(project->GetModuleFileName(i));
  }
  FWindow.ShowProject(modules);
}

}  // namespace migwizard
