#include "Commands.h"

namespace migwizard::cli {

const std::vector<TCommand>& CommandTable() {
  static const std::vector<TCommand> table = {
      ReplaceCommand(),   RestoreCommand(),  ChecklistCommand(),
      Form2TextCommand(), Form2BinCommand(), RulesCommand(),
  };
  return table;
}

}  // namespace migwizard::cli
