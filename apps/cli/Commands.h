// The subcommands of the migwizard command, kept as one table: each entry
// names a subcommand, declares its options on the parser and runs it.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace migwizard::cli {

// Exit statuses of the command.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

struct TCommand {
  std::string Name;
  std::string Description;
  // Declares the subcommand's options on `app`; returns the function that
  // runs the subcommand once the command line has been parsed.
  std::function<std::function<int()>(CLI::App& app)> Declare;
};

// Every subcommand, in the order the help lists them.
const std::vector<TCommand>& CommandTable();

TCommand ReplaceCommand();
TCommand RestoreCommand();
TCommand ChecklistCommand();
TCommand Form2TextCommand();
TCommand Form2BinCommand();
TCommand RulesCommand();

}  // namespace migwizard::cli
