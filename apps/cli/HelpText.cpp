#include "HelpText.h"

#include <string_view>

namespace migwizard::cli {

namespace {

struct TExamples {
  std::string_view Subcommand;
  std::string_view Lines;
};

const TExamples Examples[] = {
    {"replace",
     "  migwizard replace --bde --project MyApp.dpr\n"
     "  migwizard replace --bde --project MyApp.dpr --units Main.pas,Data.pas\n"
     "  migwizard replace --ibx --folder src --subdirs --backup-dir /tmp/app-backup\n"
     "  migwizard replace --bde --ibx --project MixedApp.dpr\n"
     "  migwizard replace --bde --project MyApp.dpr --rules in-house.toml\n"
     "  migwizard replace --from mydata --folder src --rules my-data.toml\n"},
    {"restore",
     "  migwizard restore src/RBackup/RExpert.reu\n"
     "  migwizard restore --force src/RBackup/RExpert.reu\n"},
    {"checklist",
     "  migwizard checklist src/RBackup\n"
     "  migwizard checklist --done 3f2a9c0b1d2e src/RBackup\n"
     "  migwizard checklist --open src/RBackup\n"},
    {"form2text",
     "  migwizard form2text Main.dfm\n"
     "  migwizard form2text --exact Main.dfm Main.txt\n"},
    {"form2bin", "  migwizard form2bin Main.txt Main.dfm\n"},
    {"rules",
     "  migwizard rules check my-rules.toml\n"
     "  migwizard rules show my-rules.toml > effective.toml\n"},
};

}  // namespace

const char* const CommandDescription =
    "Converts the database-access layer of Delphi applications (BDE or InterBase Express\n"
    "components, or a family of your rule files) to the ZYNTRA component set, with backups,\n"
    "an undo file and a log.";

const char* const CommandFooter =
    "Examples:\n"
    "  migwizard replace --bde --project MyApp.dpr\n"
    "  migwizard restore RBackup/RExpert.reu\n"
    "\n"
    "Exit status: 0 success, 1 the run failed (the message on standard error), 2 usage error.\n"
    "Run 'migwizard COMMAND --help' for the options and examples of a command.";

std::string SubcommandFooter(const std::string& name) {
  for (const TExamples& examples : Examples) {
    if (examples.Subcommand == name)
      return "Examples:\n" + std::string(examples.Lines);
  }
  return std::string();
}

}  // namespace migwizard::cli
