#include "testing/host/PluginLibrary.h"

#include <stdexcept>

#include "testing/host/SharedLibrary.h"

namespace migwizard::testing {

TPluginLibrary::TPluginLibrary(const std::string& path) {
  FHandle = OpenSharedLibrary(path);
  if (FHandle == nullptr)
    throw std::runtime_error("cannot load " + path + ": " + SharedLibraryError());
  FInit = reinterpret_cast<TWizardInitProc>(FindSharedSymbol(FHandle, WizardEntryPointName));
  if (FInit == nullptr) {
    const std::string error = SharedLibraryError();
    CloseSharedLibrary(FHandle);
    FHandle = nullptr;
    throw std::runtime_error(path + " has no " + WizardEntryPointName + ": " + error);
  }
}

TPluginLibrary::~TPluginLibrary() {
  Unload();
}

bool TPluginLibrary::Init(THeadlessHost& host) {
  FHost = &host;
  TWizardTerminateProc terminate = nullptr;
  return FInit(&host, &THeadlessHost::RegisterWizard, &host, &terminate);
}

void TPluginLibrary::Unload() {
  if (FHandle == nullptr)
    return;
  if (FHost != nullptr)
    FHost->ForgetWizards();
  FInit = nullptr;
  CloseSharedLibrary(FHandle);
  FHandle = nullptr;
}

bool TPluginLibrary::IsResident(const std::string& path) {
  return SharedLibraryIsResident(path);
}

}  // namespace migwizard::testing
