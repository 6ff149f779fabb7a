#include "testing/host/PluginLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace migwizard::testing {

namespace {

std::string LastDlError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

}  // namespace

TPluginLibrary::TPluginLibrary(const std::string& path) {
  FHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (FHandle == nullptr)
    throw std::runtime_error("cannot load " + path + ": " + LastDlError());
  FInit = reinterpret_cast<TWizardInitProc>(dlsym(FHandle, WizardEntryPointName));
  if (FInit == nullptr) {
    const std::string error = LastDlError();
    dlclose(FHandle);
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
  dlclose(FHandle);
  FHandle = nullptr;
}

bool TPluginLibrary::IsResident(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr)
    return false;
  dlclose(handle);
  return true;
}

}  // namespace migwizard::testing
