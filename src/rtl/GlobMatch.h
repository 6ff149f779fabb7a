// Glob patterns over relative paths, as the run's exclusions use them: "*"
// stands for any characters within one name, "?" for one character of a
// name, "**" for any characters across folders ("**/" also for no folder at
// all). Letters match without regard to case (Delphi trees come from a
// case-insensitive file system), and "\" and "/" both separate folders.
#pragma once

#include <string_view>

namespace migwizard {

// True when `pattern` matches the whole of `path`.
bool MatchGlob(std::string_view pattern, std::string_view path);

}  // namespace migwizard
