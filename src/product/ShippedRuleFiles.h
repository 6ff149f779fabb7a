// The rule files shipped with the program, embedded at build time (the
// generated ShippedRuleFiles.cpp holds their texts).
#pragma once

#include <string_view>
#include <vector>

namespace migwizard {

struct TShippedRuleFile {
  std::string_view Name;  // "bde.toml"
  std::string_view Text;
};

// In the order they are read: the targets first, then the directions.
const std::vector<TShippedRuleFile>& ShippedRuleFiles();

}  // namespace migwizard
