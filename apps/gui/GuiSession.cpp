#include "GuiSession.h"

#include <exception>

namespace migwizard {

namespace {

const char* const sHostTitle = "migwizard";

}  // namespace

TGuiSession::TGuiSession(const std::string& pluginPath)
    : FWindow(std::make_unique<TMainWindow>()), FHost(std::make_unique<TGuiHost>(*FWindow)) {
  LoadPlugin(pluginPath);
}

TGuiSession::~TGuiSession() {
  UnloadPlugin();
  FHost.reset();
  FWindow.reset();
}

void TGuiSession::LoadPlugin(const std::string& pluginPath) {
  try {
    FPlugin = std::make_unique<TWizardPlugin>(pluginPath);
    FPlugin->Init(*FHost);
  } catch (const std::exception& error) {
    FPlugin.reset();
    FHost->User().HandleException(error);
  }
}

void TGuiSession::UnloadPlugin() {
  FPlugin.reset();
}

bool TGuiSession::OpenProject(const std::string& fileName) {
  if (FHost->OpenProject(fileName, true))
    return true;
  FHost->User().MessageBox("Cannot open the project \"" + fileName + "\".", sHostTitle,
                           TMessageIcon::miError);
  return false;
}

}  // namespace migwizard
