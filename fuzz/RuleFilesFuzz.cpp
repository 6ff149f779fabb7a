// Fuzzes the rule-file reader: any bytes are read without a fault (deep
// nesting included), a file with a problem leaves the rules as they were,
// and rules read without a problem, printed in the rule-file format, read
// back to the same set.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "product/RuleFiles.h"

namespace {

void Check(bool condition) {
  if (!condition)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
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
