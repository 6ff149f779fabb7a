#include <windows.h>

#include "rtl/WideText.h"
#include "wizard/SharedLibrary.h"

namespace migwizard {

void* OpenSharedLibrary(const std::string& path) {
  return LoadLibraryW(WideFromUtf8(path).c_str());
}

void* FindSharedSymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseSharedLibrary(void* library) {
  FreeLibrary(static_cast<HMODULE>(library));
}

std::string SharedLibraryError() {
  return "system error " + std::to_string(GetLastError());
}

bool SharedLibraryIsResident(const std::string& path) {
  return GetModuleHandleW(WideFromUtf8(path).c_str()) != nullptr;
}

}  // namespace migwizard
