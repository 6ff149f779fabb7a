#include "WizardPlugin.h"

#include <cstdlib>
#include <filesystem>

#include "GuiHost.h"
#include "QtText.h"
#include "rtl/Exceptions.h"

namespace migwizard {

namespace {

#if defined(MIGWIZARD_PLUGIN_FILE_NAME)
const char* const LibraryFileName = MIGWIZARD_PLUGIN_FILE_NAME;
#else
const char* const LibraryFileName = "libvrxwizard.so";
#endif

#if defined(MIGWIZARD_PLUGIN_PATH)
const char* const BuiltLibrary = MIGWIZARD_PLUGIN_PATH;
#else
const char* const BuiltLibrary = "";
#endif

}  // namespace

std::string FindWizardLibrary(const std::string& executableDir) {
  const char* named = std::getenv(WizardLibraryVariable);
  if (named != nullptr && *named != '\0')
    return named;
  const std::filesystem::path beside = std::filesystem::path(executableDir) / LibraryFileName;
  std::error_code error;
  if (!executableDir.empty() && std::filesystem::exists(beside, error))
    return beside.string();
  return BuiltLibrary;
}

TWizardPlugin::TWizardPlugin(const std::string& path) : FLibrary(ToQString(path)) {
  FLibrary.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (path.empty() || !FLibrary.load())
    throw Exception("Cannot load the wizard library \"" + path +
                    "\": " + FromQString(FLibrary.errorString()));
  FInit = reinterpret_cast<TWizardInitProc>(FLibrary.resolve(WizardEntryPointName));
  if (FInit == nullptr) {
    const std::string reason = FromQString(FLibrary.errorString());
    FLibrary.unload();
    throw Exception("The library \"" + path + "\" has no " + WizardEntryPointName + ": " + reason);
  }
}

TWizardPlugin::~TWizardPlugin() {
  Unload();
}

bool TWizardPlugin::Init(TGuiHost& host) {
  FHost = &host;
  TWizardTerminateProc terminate = nullptr;
  return FInit(&host, &TGuiHost::RegisterWizard, &host, &terminate);
}

void TWizardPlugin::Unload() {
  if (!FLibrary.isLoaded())
    return;
  if (FHost != nullptr)
    FHost->ForgetWizards();
  FInit = nullptr;
  FLibrary.unload();
}

}  // namespace migwizard
