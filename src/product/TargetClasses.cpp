#include "product/TargetClasses.h"

#include <memory>

#include "rtl/StrUtils.h"

namespace migwizard {

bool AddTargetClass(const TRuleSet& rules, std::string_view name, TClassRegistry& registry) {
  for (const auto& target : rules.Targets) {
    if (SameText(target.Name, name)) {
      registry.Add(std::make_unique<TClassInfo>(target.Name, target.Properties));
      return true;
    }
  }
  return false;
}

}  // namespace migwizard
