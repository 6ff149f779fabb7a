// Limits on how deeply a rule file nests and how long its keys are, checked
// on the text before the TOML parser reads it. The parser builds nested
// tables and lists by recursion and frees them the same way, so a file that
// nests thousands of levels (a long dotted key, a deep table header, lists
// or inline tables inside each other) would exhaust the stack; no rule file
// comes near these limits. A character that is not ASCII outside a string or
// comment, or after a backslash in a multi-line string, is reported too: the
// parser (toml++ 3.3) looks such characters up in a whitespace table whose
// lookup is undefined for some of them.
//
// The check is one pass over the text that skips strings and comments as TOML
// does. Where the text is not valid TOML it goes on as best it can: the
// parser stops at the first error, and up to there the two read alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "product/RuleProblem.h"

namespace migwizard {

// The deepest a value may sit: every part of the table header above it and
// of its key, and every list or inline table around it, is one level.
inline constexpr int MaxRuleNesting = 64;
// The most parts (names joined by dots) a key or a table header may have.
inline constexpr int MaxRuleKeyParts = 32;
// The longest a key or a table header may be, in bytes.
inline constexpr std::size_t MaxRuleKeySize = 1024;

// The first place where `text` goes over a limit, as a problem of `fileName`
// with its line and column; nothing when it keeps within them.
std::optional<TRuleProblem> CheckRuleFileLimits(std::string_view text, const std::string& fileName);

}  // namespace migwizard
