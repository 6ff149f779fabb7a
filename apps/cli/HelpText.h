// The help texts of the command: its description, the footer of the
// command's own help, and each subcommand's examples (a subcommand's help
// shows only its own).
#pragma once

#include <string>

namespace migwizard::cli {

extern const char* const CommandDescription;
extern const char* const CommandFooter;

// The footer of a subcommand's help: its examples; empty for an unknown name.
std::string SubcommandFooter(const std::string& name);

}  // namespace migwizard::cli
