#include "product/RuleProblem.h"

namespace migwizard {

std::string TRuleProblem::Text() const {
  if (Line == 0)
    return File + ": " + Message;
  return File + ":" + std::to_string(Line) + ":" + std::to_string(Column) + ": " + Message;
}

}  // namespace migwizard
