// Checks of the command line beyond what the parser knows: the project file's
// kind, a folder run's files (made before the job starts, so a run that has
// nothing to do leaves nothing behind), and the messages for a command line
// the parser refused, with a hint naming the help to read.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace migwizard::cli {

// Accept an existing file or folder, with the parser's own messages. The
// path is UTF-8 text on every platform (the parser's checks read it in the
// local code page on Windows, which refuses a non-ASCII folder).
CLI::Validator ExistingFileValidator();
CLI::Validator ExistingFolderValidator();

// Accepts an existing Delphi project file: a .dpr or .dpk (any letter case).
CLI::Validator ProjectFileValidator();

// Accepts a number of files to convert at once: a whole number of 1 or more.
CLI::Validator JobsValidator();

// The units (.pas, .dpr) a folder run would convert, and those it leaves
// out in subfolders when it does not include them. Links are not followed.
// A run that includes subfolders counts only to the first unit (Included is
// 0 or 1).
struct TFolderUnits {
  int Included = 0;
  int LeftOut = 0;
};
TFolderUnits CountFolderUnits(const std::string& folder, bool includeSubDirs);

// What to tell the user before a folder run: an error (`fatal`) when it has no
// unit to convert, a note when subfolders holding units are left out, or
// nothing (empty).
std::string FolderRunNotice(const std::string& folder, bool includeSubDirs, bool& fatal);
// Prints the folder run's notice on standard error (a note only when not
// `quiet`); false when the run has nothing to convert.
bool CheckFolderRun(const std::string& folder, bool includeSubDirs, bool quiet);

// The message for a command line the parser refused: the parser's own
// message, or what is unknown in it, and the help to read.
std::string ParseErrorMessage(const CLI::App& app, const CLI::ParseError& error, int argc,
                              const char* const* argv);

// A path as printed to the user: absolute, with "." and ".." folded away.
std::string DisplayPath(const std::string& path);

}  // namespace migwizard::cli
