#include "wizard/WizardPlugin.h"

#include <filesystem>

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "wizard/SharedLibrary.h"

namespace migwizard {

bool TWizardHost::RegisterWizard(void* hostContext, IWizard* wizard) {
  auto* host = static_cast<TWizardHost*>(hostContext);
  if (host == nullptr || wizard == nullptr)
    return false;
  host->FWizards.push_back(wizard);
  return true;
}

// The loader is given the exact file, so that the reason it reports is about
// that file and not about another name made from it.
TWizardPlugin::TWizardPlugin(const std::string& path) {
  const std::string failure = "Cannot load the wizard library \"" + path + "\": ";
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(PathOf(path), error))
    throw Exception(failure + "there is no such file.");
  FHandle = OpenSharedLibrary(path);
  if (FHandle == nullptr)
    throw Exception(failure + SharedLibraryError());
  FInit = reinterpret_cast<TWizardInitProc>(FindSharedSymbol(FHandle, WizardEntryPointName));
  if (FInit == nullptr) {
    const std::string reason = SharedLibraryError();
    CloseSharedLibrary(FHandle);
    FHandle = nullptr;
    throw Exception("The library \"" + path + "\" has no " + WizardEntryPointName + ": " + reason);
  }
}

TWizardPlugin::~TWizardPlugin() {
  Unload();
}

bool TWizardPlugin::Init(TWizardHost& host) {
  FHost = &host;
  TWizardTerminateProc terminate = nullptr;
  return FInit(&host, &TWizardHost::RegisterWizard, &host, &terminate);
}

void TWizardPlugin::Unload() {
  if (FHandle == nullptr)
    return;
  if (FHost != nullptr)
    FHost->ForgetWizards();
  FInit = nullptr;
  CloseSharedLibrary(FHandle);
  FHandle = nullptr;
}

bool TWizardPlugin::IsResident(const std::string& path) {
  return SharedLibraryIsResident(path);
}

}  // namespace migwizard
