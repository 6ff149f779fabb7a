// The user's rule files of a run (--rules FILE, repeatable): read over the
// shipped rules, every problem printed on standard error.
#pragma once

#include <string>
#include <vector>

namespace migwizard::cli {

// Reads the files in order over the shipped rules and makes the result the
// rules the product starts with. False, after printing every problem as
// "FILE:LINE:COLUMN: MESSAGE", when a file has one (the rules stay as they were).
bool UseRuleFiles(const std::vector<std::string>& files);

}  // namespace migwizard::cli
