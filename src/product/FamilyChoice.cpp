#include "product/FamilyChoice.h"

#include <algorithm>

namespace migwizard {

namespace {

// "bde, ibx": the keys a run may name.
std::string KnownKeys(const TRuleSet& rules) {
  std::string text;
  for (const TFamilyRules& family : rules.Families)
    text += (text.empty() ? "" : ", ") + family.Key;
  return text;
}

}  // namespace

TFamilyChoice ChooseFamilies(const TRuleSet& rules, const std::vector<std::string>& keys) {
  TFamilyChoice choice;
  for (const std::string& key : keys) {
    const TFamilyRules* family = rules.FindFamily(key);
    if (family == nullptr)
      throw EUnknownFamily("unknown component family \"" + key +
                           "\"; the families are: " + KnownKeys(rules));
    choice.push_back(static_cast<std::size_t>(family - rules.Families.data()));
  }
  std::sort(choice.begin(), choice.end());
  choice.erase(std::unique(choice.begin(), choice.end()), choice.end());
  return choice;
}

std::string ChoiceLabel(const TRuleSet& rules, const TFamilyChoice& choice) {
  std::string label;
  for (std::size_t index : choice)
    label += (label.empty() ? "" : "+") + rules.Families.at(index).Label;
  return label;
}

}  // namespace migwizard
