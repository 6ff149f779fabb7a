// restore: copies the backups an undo file names back over their originals,
// leaving alone a file edited since the run unless --force.
#include <iostream>

#include "Commands.h"
#include "engine/Restore.h"
#include "product/VRXWizard.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"

namespace migwizard::cli {

namespace {

int RunRestore(const std::string& undoFile, bool force) {
  if (!DefaultFileSystem().FileExists(undoFile)) {
    std::cerr << "Undo file \"" << undoFile << "\" does not exist.\n";
    return ExitFailure;
  }
  VRXStartup();
  // Any replacer restores any undo file: it holds full paths.
  TComponentReplacer& replacer = BDEReplacer();
  try {
    if (replacer.Restore(undoFile, force)) {
      std::cout << "Files were succefully restored.\n";
      return ExitSuccess;
    }
    std::cerr << RestoreFailedText(replacer.RestoreProblems()) << "\n";
  } catch (const Exception& error) {
    std::cerr << RestoreFailedText({{undoFile, error.Message()}}) << "\n";
  }
  return ExitFailure;
}

}  // namespace

TCommand RestoreCommand() {
  return {"restore",
          "Copy the backups named in an undo file (RExpert.reu) back over the originals. A file "
          "edited since the conversion is left as it is and named (exit status 1) unless --force.",
          [](CLI::App& app) -> std::function<int()> {
            auto undoFile = std::make_shared<std::string>();
            auto force = std::make_shared<bool>(false);
            app.add_option("UNDOFILE", *undoFile, "The undo file a replace run wrote")->required();
            app.add_flag("--force", *force, "Overwrite also the files edited since the conversion");
            return [=] { return RunRestore(*undoFile, *force); };
          }};
}

}  // namespace migwizard::cli
