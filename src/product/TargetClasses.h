// The ZYNTRA component classes that converted objects become, with the
// properties each publishes (ancestors and events included; "Left" and "Top"
// are design-time positions, not published). The form rewrite rules keep a
// property only when the new class publishes it, so the product registers
// these classes at start-up. The classes come from the rule files
// (rules/targets.toml and a user's own, see RuleFiles.h).
#pragma once

#include <string_view>
#include <vector>

#include "product/RuleFiles.h"

namespace migwizard {

// Every target class of the effective rules, in the order of the files.
const std::vector<TTargetClass>& TargetClasses();

// Registers the target class of that name (any letter case) with the class
// registry; false when the table has no such class. Registering a class
// again has no effect.
bool RegisterTargetClass(std::string_view name);

}  // namespace migwizard
