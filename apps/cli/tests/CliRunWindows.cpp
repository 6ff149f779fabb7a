// Runs the command through cmd.exe. A word is quoted the way programs split
// their command line on Windows: backslashes before a quote are doubled and
// the quote escaped.
#include <array>
#include <cstdio>
#include <filesystem>

#include "CliRun.h"
#include "rtl/WideText.h"

namespace migwizard::testkit {

std::string ShellWord(const std::string& text) {
  std::string word = "\"";
  std::size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    word.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    word += c;
  }
  word.append(backslashes * 2, '\\');
  return word + "\"";
}

std::string InFolder(const std::string& folder) {
  return "cd /d " + ShellWord(folder) + " && ";
}

TRun RunCli(const std::string& arguments, const std::string& pathFirst, const std::string& prefix) {
  // With its drive: a prefix may change to a folder on another drive.
  const std::string program =
      std::filesystem::absolute(MIGWIZARD_CLI_PATH).make_preferred().string();
  std::string environment;
  if (!pathFirst.empty())
    environment = "set \"PATH=" + pathFirst + ";%PATH%\" && ";
  // cmd.exe drops the first and the last quote of the line: the outer pair.
  const std::string command =
      "\"" + environment + prefix + ShellWord(program) + " " + arguments + " 2>&1\"";
  TRun run;
  // The command line in UTF-16, so that UTF-8 names reach the program whole.
  FILE* pipe = _wpopen(WideFromUtf8(command).c_str(), L"rb");
  if (!pipe)
    return run;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    run.Output.append(buffer.data(), n);
  run.Status = _pclose(pipe);
  // Standard output in text mode ends lines with CR LF on Windows; the tests
  // read lines as the other platforms write them.
  std::string output;
  for (std::size_t i = 0; i < run.Output.size(); ++i) {
    if (!(run.Output[i] == '\r' && i + 1 < run.Output.size() && run.Output[i + 1] == '\n'))
      output += run.Output[i];
  }
  run.Output = output;
  return run;
}

}  // namespace migwizard::testkit
