// TGuiSession: the whole window host, as the program and its tests run it:
// the main window, the host services over it, and the wizard library, which
// once loaded and initialised puts its ZYNTRA menu in the menu bar. The
// library is unloaded before the host goes, and the host before the window.
#pragma once

#include <memory>
#include <string>

#include "GuiHost.h"
#include "MainWindow.h"
#include "wizard/WizardPlugin.h"

namespace migwizard {

class TGuiSession {
 public:
  TGuiSession();
  ~TGuiSession();
  TGuiSession(const TGuiSession&) = delete;
  TGuiSession& operator=(const TGuiSession&) = delete;

  TMainWindow& Window() const { return *FWindow; }
  TGuiHost& Host() const { return *FHost; }
  TQtUserInterface& User() const { return FHost->User(); }
  bool PluginLoaded() const { return FPlugin && FPlugin->Loaded(); }
  // Opens a project as File > Open Project does, telling the user when it
  // cannot be opened; true when opened.
  bool OpenProject(const std::string& fileName);
  // Loads and initialises the wizard library at `pluginPath`; a library
  // that cannot be loaded is reported to the user and on standard error,
  // naming the file and the loader's reason, and the host runs without it.
  void LoadPlugin(const std::string& pluginPath);
  // Unloads the wizard library (its menu goes with it).
  void UnloadPlugin();

 private:
  std::unique_ptr<TMainWindow> FWindow;
  std::unique_ptr<TGuiHost> FHost;
  std::unique_ptr<TWizardPlugin> FPlugin;
};

}  // namespace migwizard
