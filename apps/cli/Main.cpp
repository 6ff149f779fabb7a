// migwizard: converts the database-access layer of Delphi applications from
// the command line. See `migwizard --help`.
#include <iostream>
#include <string>
#include <vector>

#include "ArgumentChecks.h"
#include "Commands.h"
#include "HelpText.h"
#include "Platform.h"
#include "Revision.h"
#include "rtl/Exceptions.h"

namespace {

using namespace migwizard::cli;

int Run(int argc, char** argv) {
  CLI::App app(CommandDescription, "migwizard");
  app.footer(CommandFooter);
  app.set_version_flag("--version", std::string("migwizard ") + MIGWIZARD_VERSION + " (revision " +
                                        MIGWIZARD_REVISION + ")");
  app.require_subcommand(1);
  // Options are spelled --name everywhere: a path such as /tmp/x is never
  // taken for a Windows-style /option.
  app.allow_windows_style_options(false);
  std::function<int()> action;
  for (const TCommand& command : CommandTable()) {
    CLI::App* sub = app.add_subcommand(command.Name, command.Description);
    sub->footer(SubcommandFooter(command.Name));
    auto run = command.Declare(*sub);
    sub->callback([&action, run] { action = run; });
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "migwizard: " << ParseErrorMessage(app, e, argc, argv) << "\n";
    return ExitUsage;
  }
  return action();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // The arguments in UTF-8, whatever the system handed over.
    std::vector<std::string> arguments = PrepareConsole(argc, argv);
    std::vector<char*> utf8Argv;
    for (std::string& argument : arguments)
      utf8Argv.push_back(argument.data());
    utf8Argv.push_back(nullptr);
    return Run(static_cast<int>(arguments.size()), utf8Argv.data());
  } catch (const std::exception& error) {
    std::cerr << "migwizard: " << error.what() << "\n";
    return ExitFailure;
  }
}
