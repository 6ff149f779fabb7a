// The user's rule files of a run (--rules FILE, repeatable): read over the
// shipped rules, every problem printed on standard error.
#pragma once

#include <string>
#include <vector>

#include "product/Product.h"

namespace migwizard::cli {

// Reads the files in order over the shipped rules and puts the result in
// force in `product`. False, after printing every problem as
// "FILE:LINE:COLUMN: MESSAGE", when a file has one (the rules stay as they were).
bool UseRuleFiles(TProduct& product, const std::vector<std::string>& files);

}  // namespace migwizard::cli
