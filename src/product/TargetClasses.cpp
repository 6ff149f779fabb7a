#include "product/TargetClasses.h"

#include <memory>

#include "forms/ClassRegistry.h"
#include "product/RuleFiles.h"
#include "rtl/StrUtils.h"

namespace migwizard {

const std::vector<TTargetClass>& TargetClasses() {
  return EffectiveRules().Targets;
}

bool RegisterTargetClass(std::string_view name) {
  for (const auto& target : TargetClasses()) {
    if (SameText(target.Name, name)) {
      RegisterClass(std::make_unique<TClassInfo>(target.Name, target.Properties));
      return true;
    }
  }
  return false;
}

}  // namespace migwizard
