#include <dlfcn.h>

#include "wizard/SharedLibrary.h"

namespace migwizard {

void* OpenSharedLibrary(const std::string& path) {
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindSharedSymbol(void* library, const char* name) {
  return dlsym(library, name);
}

void CloseSharedLibrary(void* library) {
  dlclose(library);
}

std::string SharedLibraryError() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

bool SharedLibraryIsResident(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr)
    return false;
  dlclose(handle);
  return true;
}

}  // namespace migwizard
