// The ZYNTRA component classes that converted objects become, with the
// properties each publishes (ancestors and events included; "Left" and "Top"
// are design-time positions, not published). The form rewrite rules keep a
// property only when the new class publishes it, so the class rules of the
// forms (forms/FormClassRules.h) hold the target classes of the rules in
// force. The classes come from the rule files (rules/targets.toml and a
// user's own, see RuleFiles.h).
#pragma once

#include <string_view>

#include "forms/ClassRegistry.h"
#include "product/RuleFiles.h"

namespace migwizard {

// Adds the target class of that name (any letter case) among the targets of
// `rules` to `registry`; false when the rules have no such class. Adding a
// class again has no effect.
bool AddTargetClass(const TRuleSet& rules, std::string_view name, TClassRegistry& registry);

}  // namespace migwizard
