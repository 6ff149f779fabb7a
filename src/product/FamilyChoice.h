// The component families a run converts, as the command line names them
// (`--from bde --from ibx`): their places in the rules' list of families,
// and the name a report gives the choice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "product/RuleFiles.h"
#include "rtl/Exceptions.h"

namespace migwizard {

// Indices into TRuleSet::Families, in the rules' order, each once.
using TFamilyChoice = std::vector<std::size_t>;

// A family name no family of the rules has; the message lists the known ones.
class EUnknownFamily : public Exception {
 public:
  using Exception::Exception;
};

// The families of those keys (any letter case), in the rules' order, once
// each; throws EUnknownFamily for a key no family has.
TFamilyChoice ChooseFamilies(const TRuleSet& rules, const std::vector<std::string>& keys);

// The labels of the chosen families joined by "+": "BDE+IBX".
std::string ChoiceLabel(const TRuleSet& rules, const TFamilyChoice& choice);

}  // namespace migwizard
