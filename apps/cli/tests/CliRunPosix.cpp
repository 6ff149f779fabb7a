// Runs the command through the POSIX shell.
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "CliRun.h"

namespace migwizard::testkit {

std::string ShellWord(const std::string& text) {
  std::string word = "'";
  for (char c : text)
    word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::string InFolder(const std::string& folder) {
  return "cd " + ShellWord(folder) + " && ";
}

TRun RunCli(const std::string& arguments, const std::string& pathFirst, const std::string& prefix) {
  const std::string environment =
      pathFirst.empty() ? "" : "PATH=" + ShellWord(pathFirst) + ":\"$PATH\" ";
  return RunShellLine(environment + prefix + std::string(MIGWIZARD_CLI_PATH) + " " + arguments +
                      " 2>&1");
}

TRun RunShellLine(const std::string& line) {
  TRun run;
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe)
    return run;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    run.Output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace migwizard::testkit
