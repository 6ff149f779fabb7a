#include "forms/CodeMemberRules.h"

#include "forms/PropertyMoves.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// The list properties the move table names with their items
// ("SelectSQL.Strings"): in code the list itself is used ("SelectSQL.Text").
const char* const ListItems = ".Strings";

// The move of a member, as a property or as a list property.
const TPropertyMove* FindMemberMove(std::string_view oldClass, std::string_view member) {
  for (const std::string& name : {std::string(member), std::string(member) + ListItems}) {
    if (const TPropertyMove* move = FindPropertyMove(oldClass, name, true))
      return move;
  }
  return nullptr;
}

std::string WithoutListItems(std::string_view name) {
  if (name.ends_with(ListItems))
    name.remove_suffix(std::string_view(ListItems).size());
  return std::string(name);
}

bool IsDatabaseClass(std::string_view oldClass) {
  return SameText(oldClass, "TDatabase");
}

}  // namespace

TCodeMemberRule CodeMemberRule(const TFormClassRules& classes, std::string_view oldClass,
                               std::string_view newClass, std::string_view member, bool assigned) {
  std::string renamed;
  std::string rule;
  switch (classes.PropertyRules.Apply(oldClass, member, renamed, &rule)) {
    case TPropertyRuleAction::Drop:
      return {TCodeMemberAction::Drop, {}, rule};
    case TPropertyRuleAction::Rename:
      return {TCodeMemberAction::Rename, renamed, rule};
    case TPropertyRuleAction::None:
      break;
  }
  if (const TPropertyMove* move = FindMemberMove(oldClass, member))
    return {TCodeMemberAction::Rename, WithoutListItems(move->Target), PropertyMoveRule(*move)};
  const TClassInfo* target = classes.Targets.Find(newClass);
  if (target == nullptr || target->HasProperty(member))
    return {};
  // A database alias: the connection's definition, or a dataset's link to it.
  if (SameText(member, "DatabaseName"))
    return {TCodeMemberAction::Drop,
            {},
            IsDatabaseClass(oldClass) ? "built-in: a TDatabase's alias definition"
                                      : "built-in: alias lookup"};
  if (assigned)
    return {TCodeMemberAction::Drop, {}, "target class " + target->ClassName()};
  return {};
}

}  // namespace migwizard
