// Runs the built migwizard command for the end-to-end tests.
#pragma once

#include <string>

#include "testing/TempDir.h"

namespace migwizard::testkit {

struct TRun {
  int Status = -1;
  std::string Output;  // standard output and standard error together
};

// A word the shell passes on unchanged, whatever characters it holds.
std::string ShellWord(const std::string& text);

// Runs a command line through the POSIX shell (POSIX builds only).
TRun RunShellLine(const std::string& line);

// Runs the command with the arguments (shell words) and, when given, a
// folder put first on PATH and a prefix before the command (a user switch,
// an environment setting).
TRun RunCli(const std::string& arguments, const std::string& pathFirst = "",
            const std::string& prefix = "");

// A prefix for RunCli that runs the command in `folder` (its working
// directory), so that its relative paths are taken from there.
std::string InFolder(const std::string& folder);

// Copies a bundled example project below `dir`; returns its folder.
std::string CopyExample(const TTempDir& dir, const std::string& name);

}  // namespace migwizard::testkit
