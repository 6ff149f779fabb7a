// What the form rules do to a property, said of a member use in unit code:
// `Query1.Database` names a property that the forms of a TQuery rename to
// `Connection`; `Database1.DatabaseName` one they drop. The rules are those
// the forms use, in the same order: a rule file's renames and drops for the
// old class, the built-in move table, the built-in rules that take a
// property's value elsewhere, and the properties the new class does not
// publish. Names are compared without regard to case, as Pascal does.
#pragma once

#include <string>
#include <string_view>

#include "forms/FormClassRules.h"

namespace migwizard {

enum class TCodeMemberAction { Keep, Rename, Drop };

struct TCodeMemberRule {
  TCodeMemberAction Action = TCodeMemberAction::Keep;
  std::string NewName;  // for Rename
  std::string Rule;     // the rule's name, as the report gives it
};

// The rule for a use of `member` on an object of `oldClass`, which the run
// moves to `newClass`, under the class rules the forms use. A member the new
// class does not publish is a dropped property only when the use `assigned`
// it: a method or a public property that is read (Open, RecordCount) is not
// in the class data.
TCodeMemberRule CodeMemberRule(const TFormClassRules& classes, std::string_view oldClass,
                               std::string_view newClass, std::string_view member, bool assigned);

}  // namespace migwizard
