/*
 * Picks the wizard library file to load from an environment override, the folders around the
 * executable, or the path given at build time. The first that applies wins, and only the two
 * folder candidates are checked for existence.
 */
#include "WizardLibraryPath.h"

#include <cstdlib>
#include <filesystem>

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
  // An empty value counts as unset.
  if (named != nullptr && *named != '\0')
    return named;
  // Without a folder there is nothing to search, so the build path is returned directly.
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

}  // namespace migwizard
