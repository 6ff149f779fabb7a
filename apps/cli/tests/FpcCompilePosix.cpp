#include <regex>
#include <sstream>

#include "CliRun.h"
#include "FpcCompile.h"

namespace migwizard::testkit {

bool FpcInstalled() {
  return RunShellLine("command -v fpc > /dev/null 2>&1").Status == 0;
}

TCompileResult CompileUnit(const std::filesystem::path& folder, const std::string& unit,
                           const std::vector<std::filesystem::path>& unitPaths,
                           const std::filesystem::path& outFolder) {
  std::filesystem::create_directories(outFolder);
  // -s stops before the assembler and the linker; -Se50 reports up to fifty
  // errors instead of stopping at the first.
  std::string line = "cd " + ShellWord(folder.string()) + " && fpc -Mdelphi -Se50 -s -FU" +
                     ShellWord(outFolder.string());
  for (const std::filesystem::path& path : unitPaths)
    line += " -Fu" + ShellWord(path.string());
  const TRun run = RunShellLine(line + " " + ShellWord(unit) + " 2>&1");
  return {run.Status == 0, CompilerErrors(run.Output), run.Output};
}

std::vector<TCompilerError> CompilerErrors(const std::string& output) {
  static const std::regex errorLine(R"(^(.+?)\((\d+)(?:,\d+)?\) (?:Error|Fatal): (.*)$)");
  std::vector<TCompilerError> errors;
  std::istringstream lines(output);
  std::string text;
  std::smatch match;
  while (std::getline(lines, text)) {
    if (std::regex_match(text, match, errorLine) && !match[3].str().starts_with("There were"))
      errors.push_back({match[1].str(), std::stoi(match[2].str()), match[3].str()});
  }
  return errors;
}

}  // namespace migwizard::testkit
