// Loading a shared library (a .so or a DLL) and finding a function in it,
// the system's way on each platform (SharedLibraryPosix.cpp,
// SharedLibraryWindows.cpp).
#pragma once

#include <string>

namespace migwizard {

// The library's handle, or null (the reason in SharedLibraryError()).
void* OpenSharedLibrary(const std::string& path);
// The address of an exported function, or null.
void* FindSharedSymbol(void* library, const char* name);
void CloseSharedLibrary(void* library);
// The system's reason for the last failure.
std::string SharedLibraryError();
// Whether the system still holds a library of this path.
bool SharedLibraryIsResident(const std::string& path);

}  // namespace migwizard
