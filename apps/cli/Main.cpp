// migwizard: converts the database-access layer of Delphi applications from
// the command line. See `migwizard --help`.
#include <iostream>

#include "Commands.h"
#include "Platform.h"
#include "rtl/Exceptions.h"

namespace {

using namespace migwizard::cli;

const char* const Description =
    "Converts the database-access layer of Delphi applications (BDE or InterBase Express\n"
    "components) to the ZYNTRA component set, with backups, an undo file and a log.";

const char* const Footer =
    "Examples:\n"
    "  migwizard replace --bde --project MyApp.dpr\n"
    "  migwizard replace --ibx --folder src --subdirs --backup-dir /tmp/app-backup\n"
    "  migwizard restore src/RBackup/RExpert.reu\n"
    "  migwizard form2text Main.dfm\n"
    "\n"
    "Exit status: 0 success, 1 the run failed (the message on standard error), 2 usage error.\n"
    "Run 'migwizard COMMAND --help' for the options of a command.";

int Run(const std::vector<std::string>& arguments) {
  CLI::App app(Description, "migwizard");
  app.footer(Footer);
  app.set_version_flag("--version", std::string("migwizard ") + MIGWIZARD_VERSION);
  app.require_subcommand(1);
  // Options are spelled --name everywhere: a path such as /tmp/x is never
  // taken for a Windows-style /option.
  app.allow_windows_style_options(false);
  std::function<int()> action;
  for (const TCommand& command : CommandTable()) {
    CLI::App* sub = app.add_subcommand(command.Name, command.Description);
    auto run = command.Declare(*sub);
    sub->callback([&action, run] { action = run; });
  }
  try {
    // CLI11 takes the arguments last first, without the program's name.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    if (!reversed.empty())
      reversed.pop_back();
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return ExitUsage;
  }
  return action();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(PrepareConsole(argc, argv));
  } catch (const std::exception& error) {
    std::cerr << "migwizard: " << error.what() << "\n";
    return ExitFailure;
  }
}
