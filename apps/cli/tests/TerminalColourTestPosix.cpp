// The diff's colour on a terminal: the command runs on a pseudo-terminal
// (through script(1)), where it colours the diff unless NO_COLOR is set.
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"
#include "testing/TempDir.h"

namespace {

using migwizard::testkit::CopyExample;
using migwizard::testkit::RunShellLine;
using migwizard::testkit::ShellWord;
using migwizard::testkit::TRun;
using migwizard::testkit::TTempDir;

// Runs the command with its arguments on a pseudo-terminal, the environment
// changed by `environment` (env(1) arguments); what the terminal showed
// comes back.
TRun RunOnTerminal(const std::string& arguments, const std::string& environment) {
  const std::string command = std::string(MIGWIZARD_CLI_PATH) + " " + arguments;
  return RunShellLine("env " + environment + " script -qec " + ShellWord(command) +
                      " /dev/null </dev/null 2>&1");
}

TEST(TerminalColour, DiffIsColouredOnATerminalUnlessNoColorIsSet) {
  TTempDir dir;
  const std::string app = CopyExample(dir, "ibx-app");
  const std::string run =
      "replace -q --ibx --no-backup --no-log --subdirs --diff --dry-run --folder " + ShellWord(app);
  const TRun coloured = RunOnTerminal(run, "-u NO_COLOR");
  ASSERT_EQ(coloured.Status, 0) << coloured.Output;
  EXPECT_NE(coloured.Output.find("\x1b[1m+++ b/Forms/Movements.pas\x1b[0m"), std::string::npos)
      << coloured.Output;
  EXPECT_NE(coloured.Output.find("\x1b[32m+"), std::string::npos);
  for (const char* setting : {"NO_COLOR=1", "NO_COLOR="}) {
    const TRun plain = RunOnTerminal(run, setting);
    ASSERT_EQ(plain.Status, 0) << plain.Output;
    EXPECT_NE(plain.Output.find("+++ b/Forms/Movements.pas"), std::string::npos) << setting;
    EXPECT_EQ(plain.Output.find('\x1b'), std::string::npos) << setting;
  }
}

}  // namespace
