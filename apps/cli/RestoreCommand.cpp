// restore: copies the backups an undo file names back over their originals,
// leaving alone a file edited since the run unless --force.
#include <algorithm>
#include <iostream>
#include <string_view>

#include "Commands.h"
#include "engine/Restore.h"
#include "product/ProductStartup.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/StrUtils.h"

namespace migwizard::cli {

namespace {

const char* const TextPartlyRestored = "Restored %d of %d files; %d left as they were:";
const char* const TextForceHint =
    "A file left as edited holds work done after the conversion: restore --force would "
    "overwrite it with its backup and lose that work.";

const char* const TextNotUndoFile =
    "\"%s\" is not an undo file: the lines of an undo file all read \"original=backup\".";

// An undo file is text whose lines all read "original=backup" (a run that
// changed nothing writes an empty one): a file with a NUL byte or another
// line is something else, whose content is never echoed. A file that cannot
// be read is left to the restore, which says why.
bool IsUndoFileText(const std::string& path) {
  std::string bytes;
  try {
    bytes = DefaultFileSystem().ReadFile(path);
  } catch (const Exception&) {
    return true;
  }
  if (bytes.find('\0') != std::string::npos)
    return false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    const std::string_view line(bytes.data() + start, end - start);
    const std::size_t equals = line.find('=');
    if (!line.empty() &&
        (equals == 0 || equals == std::string_view::npos || equals + 1 == line.size()))
      return false;
    start = end + 1;
  }
  return true;
}

// "Failed to restore files." with the counts, each file left with its
// reason, and what --force would cost where it would make a difference.
void PrintProblems(const TComponentReplacer& replacer) {
  const std::vector<TRestoreProblem>& problems = replacer.RestoreProblems();
  const int restored = replacer.RestoredCount();
  std::cerr << "Failed to restore files.\n"
            << FormatText(TextPartlyRestored,
                          {std::to_string(restored),
                           std::to_string(restored + static_cast<int>(problems.size())),
                           std::to_string(problems.size())})
            << "\n";
  bool edited = false;
  for (const TRestoreProblem& problem : problems) {
    std::cerr << FormatRestoreProblem(problem) << "\n";
    edited = edited || problem.Reason.find("edited after") != std::string::npos;
  }
  if (edited)
    std::cerr << TextForceHint << "\n";
}

int RunRestore(const std::string& undoFile, bool force, bool noRecord) {
  if (!DefaultFileSystem().FileExists(undoFile)) {
    std::cerr << "Undo file \"" << undoFile << "\" does not exist.\n";
    return ExitFailure;
  }
  if (!IsUndoFileText(undoFile)) {
    std::cerr << FormatText(TextNotUndoFile, {undoFile}) << "\n";
    return ExitFailure;
  }
  VRXStartup();
  // Any replacer restores any undo file: it holds full paths.
  TComponentReplacer& replacer = FamilyReplacer({0});
  try {
    if (replacer.Restore(undoFile, force, noRecord)) {
      std::cout << "Files were succefully restored.\n";
      return ExitSuccess;
    }
    PrintProblems(replacer);
  } catch (const Exception& error) {
    std::cerr << RestoreFailedText({{undoFile, Shortened(error.Message(), 20000)}}) << "\n";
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
            auto noRecord = std::make_shared<bool>(false);
            app.add_option("UNDOFILE", *undoFile, "The undo file a replace run wrote")->required();
            app.add_flag("--force", *force, "Overwrite also the files edited since the conversion");
            app.add_flag("--no-record", *noRecord,
                         "Restore an undo file that has no record beside it (an older "
                         "version's): every file it names is overwritten");
            return [=] { return RunRestore(*undoFile, *force, *noRecord); };
          }};
}

}  // namespace migwizard::cli
