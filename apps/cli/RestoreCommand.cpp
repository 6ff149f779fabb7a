// restore: copies the backups an undo file names back over their originals.
#include <iostream>

#include "Commands.h"
#include "product/VRXWizard.h"
#include "rtl/FileSystem.h"

namespace migwizard::cli {

namespace {

int RunRestore(const std::string& undoFile) {
  if (!DefaultFileSystem().FileExists(undoFile)) {
    std::cerr << "Undo file \"" << undoFile << "\" does not exist.\n";
    return ExitFailure;
  }
  VRXStartup();
  // Any replacer restores any undo file: it holds full paths.
  if (BDEReplacer().Restore(undoFile)) {
    std::cout << "Files were succefully restored.\n";
    return ExitSuccess;
  }
  std::cerr << "Failed to restore files.\n";
  return ExitFailure;
}

}  // namespace

TCommand RestoreCommand() {
  return {"restore",
          "Copy the backups named in an undo file (RExpert.reu) back over the originals.",
          [](CLI::App& app) -> std::function<int()> {
            auto undoFile = std::make_shared<std::string>();
            app.add_option("UNDOFILE", *undoFile, "The undo file a replace run wrote")->required();
            return [=] { return RunRestore(*undoFile); };
          }};
}

}  // namespace migwizard::cli
