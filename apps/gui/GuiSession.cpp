#include "GuiSession.h"

#include <cstdio>
#include <exception>

namespace migwizard {

TGuiSession::TGuiSession()
    : FWindow(std::make_unique<TMainWindow>()), FHost(std::make_unique<TGuiHost>(*FWindow)) {}

TGuiSession::~TGuiSession() {
  UnloadPlugin();
  FHost.reset();
  FWindow.reset();
}

void TGuiSession::LoadPlugin(const std::string& pluginPath) {
  UnloadPlugin();
  try {
    FPlugin = std::make_unique<TWizardPlugin>(pluginPath);
    FPlugin->Init(*FHost);
  } catch (const std::exception& error) {
    FPlugin.reset();
    std::fprintf(stderr, "migwizard-gui: %s\n", error.what());
    FHost->User().HandleException(error);
  }
}

void TGuiSession::UnloadPlugin() {
  FPlugin.reset();
}

bool TGuiSession::OpenProject(const std::string& fileName) {
  return FHost->OpenProjectFile(fileName);
}

}  // namespace migwizard
