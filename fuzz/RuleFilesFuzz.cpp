// Fuzzes the rule-file reader: any bytes are read without a fault (deep
// nesting included), a file with a problem leaves the rules as they were,
// and rules read without a problem, printed in the rule-file format, read
// back to the same set. A file the limits let through parses to a document
// no deeper than they allow (each header part may add a list of tables).
#include <toml++/toml.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "product/RuleFileLimits.h"
#include "product/RuleFiles.h"

namespace {

void Check(bool condition) {
  if (!condition)
    __builtin_trap();
}

// The deepest node below `root`, found without recursion.
int Depth(const toml::node& root) {
  int deepest = 0;
  std::vector<std::pair<const toml::node*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    if (const toml::table* table = node->as_table()) {
      for (const auto& [key, child] : *table)
        pending.emplace_back(&child, depth + 1);
    } else if (const toml::array* array = node->as_array()) {
      for (const toml::node& child : *array)
        pending.emplace_back(&child, depth + 1);
    }
  }
  return deepest;
}

void CheckDepthWithinLimits(std::string_view text) {
  if (migwizard::CheckRuleFileLimits(text, "fuzz.toml"))
    return;
  try {
    Check(Depth(toml::parse(text)) <= 2 * migwizard::MaxRuleNesting);
  } catch (const toml::parse_error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckDepthWithinLimits(text);
  migwizard::TRuleSet rules;
  if (!migwizard::ReadRules(text, "fuzz.toml", rules).empty()) {
    Check(rules == migwizard::TRuleSet{});
    return 0;
  }
  migwizard::TRuleSet again;
  Check(migwizard::ReadRules(migwizard::FormatRules(rules), "shown.toml", again).empty());
  Check(again == rules);
  return 0;
}
