// The core's messages say what to do in words every front end can show;
// the command line names its own commands and options in them.
#pragma once

#include <string>

namespace migwizard::cli {

// `message` with each remedy it names spelled as the command line's option
// or command ("choose another backup folder (--backup-dir)").
std::string InCommandLineWords(std::string message);

}  // namespace migwizard::cli
