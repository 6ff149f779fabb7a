/*
 * Finds and loads the wizard library and connects it to the host. The constructor loads the file
 * and resolves its entry point, throwing Exception on any failure. Init calls that entry point
 * with the host's registration callback. Unload, also run by the destructor, has the host forget
 * its wizards before the library goes.
 */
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

// The installed library, relative to the installed host's folder.
#if defined(MIGWIZARD_PLUGIN_INSTALL_DIR)
const char* const InstalledDir = MIGWIZARD_PLUGIN_INSTALL_DIR;
#else
const char* const InstalledDir = "../lib/migwizard";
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
  if (executableDir.empty())
    return BuiltLibrary;
  const std::filesystem::path folder(executableDir);
  for (const std::filesystem::path& candidate :
       {folder / LibraryFileName, folder / InstalledDir / LibraryFileName}) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error))
      return candidate.lexically_normal().string();
  }
  return BuiltLibrary;
}

// The loader is given the exact file: QLibrary would otherwise try other
// names made from it, and report one of those.
TWizardPlugin::TWizardPlugin(const std::string& path) {
  const std::string failure = "Cannot load the wizard library \"" + path + "\": ";
  std::error_code error;
  // A filesystem error is treated like a missing file.
  if (path.empty() || !std::filesystem::is_regular_file(path, error))
    throw Exception(failure + "there is no such file.");
  FLibrary.setFileNameAndVersion(ToQString(path), QString());
  // All symbols are resolved at load time, so a library with unresolved references fails here
  // instead of on a later call.
  FLibrary.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!FLibrary.load())
    throw Exception(failure + FromQString(FLibrary.errorString()));
  FInit = reinterpret_cast<TWizardInitProc>(FLibrary.resolve(WizardEntryPointName));
  if (FInit == nullptr) {
    // The reason is read before unloading, since unloading may replace the error string.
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
  // A second call does nothing, as when the destructor follows an explicit Unload.
  if (!FLibrary.isLoaded())
    return;
  // The wizards registered through the library's code are dropped while that code is still loaded.
  if (FHost != nullptr)
    FHost->ForgetWizards();
  FInit = nullptr;
  FLibrary.unload();
}

}  // namespace migwizard
