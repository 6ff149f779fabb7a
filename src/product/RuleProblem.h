// A problem found in a rule file, with where it is.
#pragma once

#include <string>

namespace migwizard {

struct TRuleProblem {
  std::string File;
  int Line = 0;  // 0 when the problem concerns the whole file
  int Column = 0;
  std::string Message;
  // "FILE:LINE:COLUMN: MESSAGE" (or "FILE: MESSAGE").
  std::string Text() const;
};

}  // namespace migwizard
