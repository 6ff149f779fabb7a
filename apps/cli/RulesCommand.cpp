// rules: checks rule files (check FILE...) and prints the effective rules,
// the shipped ones with the given files over them (show [FILE...]).
#include <iostream>
#include <memory>

#include "Commands.h"
#include "UserRules.h"
#include "product/RuleFiles.h"

namespace migwizard::cli {

namespace {

struct TRulesArgs {
  std::string Action;
  std::vector<std::string> Files;
};

// Prints every problem of the files; true when there is none.
bool NoProblems(const std::vector<TRuleProblem>& problems) {
  for (const TRuleProblem& problem : problems)
    std::cerr << problem.Text() << "\n";
  return problems.empty();
}

// Reads the files over the shipped rules, printing every problem.
bool ReadFiles(const std::vector<std::string>& files, TRuleSet& rules) {
  return NoProblems(ReadRuleFiles(files, rules));
}

int RunRules(const TRulesArgs& args) {
  TRuleSet rules = ShippedRules();
  if (args.Action == "check" && args.Files.empty()) {
    std::cerr << "migwizard: rules check needs at least one FILE\n";
    return ExitUsage;
  }
  if (!ReadFiles(args.Files, rules))
    return ExitFailure;
  if (args.Action == "show")
    std::cout << FormatRules(rules);
  else
    std::cout << "No problems found.\n";
  return ExitSuccess;
}

std::function<int()> DeclareRules(CLI::App& app) {
  auto args = std::make_shared<TRulesArgs>();
  app.add_option("ACTION", args->Action,
                 "check: report every problem of the files; show: print the effective rules")
      ->required()
      ->check(CLI::IsMember({"check", "show"}));
  app.add_option("FILE", args->Files, "Rule files, read in order over the shipped rules");
  return [args] { return RunRules(*args); };
}

}  // namespace

bool UseRuleFiles(TProduct& product, const std::vector<std::string>& files) {
  return files.empty() || NoProblems(product.UseRuleFiles(files));
}

TCommand RulesCommand() {
  return {"rules",
          "Check rule files, or print the effective conversion rules (the shipped ones with the "
          "given files over them) in the rule-file format.",
          DeclareRules};
}

}  // namespace migwizard::cli
