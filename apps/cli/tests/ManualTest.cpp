// The manual page and the bash completion against the command's own help:
// every subcommand and option the help lists must be in both, and the
// completion must offer nothing the help does not list.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <set>
#include <string>

#include "testing/TempDir.h"

namespace {

using TWords = std::set<std::string>;

std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return output;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

std::string Help(const std::string& subcommand) {
  return Output(std::string(MIGWIZARD_CLI_PATH) + " " + subcommand + " --help");
}

// Every match of the pattern's first group.
TWords Matches(const std::string& text, const std::string& pattern) {
  TWords words;
  const std::regex expression(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), expression);
       it != std::sregex_iterator(); ++it)
    words.insert((*it)[1]);
  return words;
}

// The long options a help text lists: "--name" at the start of an option line.
TWords HelpOptions(const std::string& help) {
  return Matches(help, R"((?:^|\n)\s+(?:-\w, ?)?(--[a-z][a-z-]*))");
}

// The subcommands the command's help lists, below "Subcommands:" up to a blank line.
TWords HelpSubcommands(const std::string& help) {
  const std::size_t section = help.find("Subcommands:");
  if (section == std::string::npos)
    return TWords();
  const std::size_t end = help.find("\n\n", section);
  return Matches(help.substr(section, end - section), R"(\n  ([a-z0-9]+) )");
}

// A completion word list: the words of `name="..."` or `[name]="..."`.
TWords CompletionWords(const std::string& script, const std::string& name) {
  const std::regex expression("\\[?" + name + "\\]?=\"([^\"]*)\"");
  std::smatch match;
  if (!std::regex_search(script, match, expression))
    return {"(no list " + name + ")"};
  return Matches(" " + match.str(1), R"(\s(\S+))");
}

// The manual page's text with the roff escapes of dashes and fonts removed.
[[maybe_unused]] std::string ManualText(const std::string& page) {
  std::string text = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
  return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

TEST(Manual, PageAndCompletionCoverEveryOptionOfTheHelp) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: the manual page and the bash completion ship with the Linux "
                  "packages, and bash checks the completion";
#endif
  const std::string completion = migwizard::testkit::ReadFileBytes(MIGWIZARD_COMPLETION_PATH);
  EXPECT_EQ(system(("bash -n " + std::string(MIGWIZARD_COMPLETION_PATH)).c_str()), 0);
#ifdef MIGWIZARD_MANUAL_PATH
  const std::string manual = ManualText(migwizard::testkit::ReadFileBytes(MIGWIZARD_MANUAL_PATH));
#else
  const std::string manual;
  ADD_FAILURE() << "no manual page was built (help2man is missing)";
#endif
  const std::string mainHelp = Help("");
  const TWords subcommands = HelpSubcommands(mainHelp);
  EXPECT_EQ(subcommands,
            (TWords{"replace", "restore", "checklist", "form2text", "form2bin", "rules"}));
  EXPECT_EQ(CompletionWords(completion, "subcommands"), subcommands);
  EXPECT_EQ(CompletionWords(completion, "main"), HelpOptions(mainHelp));
  for (const std::string& subcommand : subcommands) {
    const TWords options = HelpOptions(Help(subcommand));
    EXPECT_FALSE(options.empty()) << subcommand;
    EXPECT_EQ(CompletionWords(completion, subcommand), options) << subcommand;
    EXPECT_NE(manual.find(subcommand), std::string::npos) << subcommand;
    for (const std::string& option : options)
      EXPECT_NE(manual.find(option), std::string::npos) << subcommand << " " << option;
  }
  EXPECT_NE(manual.find("Exit status"), std::string::npos);
}

// The synopsis block of the README's "Use" section.
std::string ReadmeSynopsis() {
  const std::string readme =
      migwizard::testkit::ReadFileBytes(migwizard::testkit::TestDataPath("../README.md"));
  const std::size_t use = readme.find("## Use\n");
  const std::size_t start = readme.find("```\n", use);
  const std::size_t end = readme.find("```\n", start + 4);
  if (use == std::string::npos || start == std::string::npos || end == std::string::npos)
    return "(no synopsis)";
  return readme.substr(start, end - start);
}

TEST(Manual, ReadmeSynopsisListsEverySubcommandAndOption) {
  const std::string synopsis = ReadmeSynopsis();
  for (const std::string& subcommand : HelpSubcommands(Help(""))) {
    EXPECT_NE(synopsis.find("migwizard " + subcommand + " "), std::string::npos) << subcommand;
    for (const std::string& option : HelpOptions(Help(subcommand))) {
      if (option != "--help") {
        EXPECT_NE(synopsis.find(option), std::string::npos) << subcommand << " " << option;
      }
    }
  }
}

}  // namespace
