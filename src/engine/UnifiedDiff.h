// UnifiedDiff: the difference between two texts as `diff -u` prints it, line
// by line with three lines of context, for previewing and reviewing a run.
// Lines keep their own line breaks, so a file of CR LF lines compares as it
// is; a last line without a break is marked as `diff` marks it.
#pragma once

#include <string>
#include <string_view>

namespace migwizard {

// The hunks of the difference, after a "--- oldLabel" and "+++ newLabel"
// header; empty when the texts are equal.
std::string UnifiedDiff(std::string_view oldText, std::string_view newText,
                        const std::string& oldLabel, const std::string& newLabel);

// The same diff with terminal colours: headers bold, hunk lines cyan,
// removed lines red, added lines green.
std::string ColourDiff(std::string_view diff);

}  // namespace migwizard
