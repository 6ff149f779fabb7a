// What the form rules know of classes beyond their own tables, for one set
// of rules: the target classes with the properties they publish (a property
// the new class does not publish is dropped) and a rule file's renames and
// drops per old class. The product builds one whenever rules are put in
// force and hands it to the replacers made under them, which give it to
// every form parser and to the member-use scan of unit code.
#pragma once

#include "forms/ClassPropertyRules.h"
#include "forms/ClassRegistry.h"

namespace migwizard {

struct TFormClassRules {
  TClassRegistry Targets;
  TPropertyRuleTable PropertyRules;
};

}  // namespace migwizard
