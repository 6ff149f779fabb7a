#include "units/UsesPlan.h"

#include <algorithm>

#include "rtl/StrUtils.h"
#include "units/UsesClause.h"

namespace migwizard {

namespace {

bool HoldsAnchor(const TUsesClauseSpan& clause, const std::string& anchor, std::size_t fallbackAt) {
  return clause.Names(anchor) || clause.Holds(fallbackAt);
}

// The units of `add` (", A, B") written into the interface: after the last
// entry of its clause, or as a clause of their own after "interface".
void PlanInsertion(const TUnitSections& sections, const std::string& add,
                   std::string_view lineBreak, TUsesPlan& plan) {
  const TUsesClauseSpan& clause = sections.InterfaceUses;
  if (clause.Present() && !clause.Entries.empty()) {
    plan.InsertAt = clause.Entries.back().End;
    plan.InsertText = add;
    return;
  }
  const std::string list = add.substr(2);  // without the leading ", "
  if (clause.Present()) {
    plan.InsertAt = clause.EndAt;  // "uses ;"
    plan.InsertText = list;
    return;
  }
  const std::string lb(lineBreak);
  plan.InsertAt = sections.InterfaceEnd;
  plan.InsertText = lb + lb + "uses" + lb + "  " + list + ";";
  plan.InsertLinesBefore = 3;
}

// The text of the implementation's entries named in `moved`: an entry with
// the comma before it, or, for leading entries, up to the first one kept;
// the whole clause when none is kept.
std::vector<TTextRange> RemovalsOf(const TUsesClauseSpan& clause,
                                   const std::vector<std::string>& moved) {
  std::vector<TTextRange> ranges;
  const auto isMoved = [&moved](const TUsesEntry& entry) {
    return std::find(moved.begin(), moved.end(), entry.Name) != moved.end();
  };
  const auto& entries = clause.Entries;
  const auto firstKept = std::find_if_not(entries.begin(), entries.end(), isMoved);
  if (firstKept == entries.end()) {
    if (!entries.empty())
      ranges.push_back({clause.UsesAt, clause.EndAt + 1});
    return ranges;
  }
  if (firstKept != entries.begin())
    ranges.push_back({entries.front().Start, firstKept->Start});
  for (auto entry = firstKept + 1; entry < entries.end(); ++entry) {
    if (isMoved(*entry))
      ranges.push_back({(entry - 1)->End, entry->End});
  }
  return ranges;
}

}  // namespace

TUsesPlan PlanUses(const TUnitSections& sections, const std::string& addUnits,
                   const std::string& anchor, std::size_t fallbackAt, std::string_view lineBreak) {
  TUsesPlan plan;
  if (!sections.HasInterface())
    return plan;
  const TUsesClauseSpan& interfaceUses = sections.InterfaceUses;
  for (const TUsesEntry& entry : interfaceUses.Entries)
    plan.InterfaceNames.push_back(entry.Name);
  plan.LaterFrom = interfaceUses.Present() ? interfaceUses.EndAt : sections.InterfaceEnd;
  std::string add;
  if (HoldsAnchor(interfaceUses, anchor, fallbackAt)) {
    // The anchor's own token takes them, as in every clause.
    add = UnitsToAdd(addUnits, plan.InterfaceNames);
  } else if (sections.ConvertedTypeInInterface &&
             HoldsAnchor(sections.ImplementationUses, anchor, fallbackAt)) {
    add = UnitsToAdd(addUnits, plan.InterfaceNames);
    if (!add.empty()) {
      PlanInsertion(sections, add, lineBreak, plan);
      plan.InsertedUnits = UnitListNames(add);
    }
  }
  std::vector<std::string> moved;
  for (const std::string& unit : UnitListNames(add))
    moved.push_back(UpperCase(unit));
  plan.InterfaceNames.insert(plan.InterfaceNames.end(), moved.begin(), moved.end());
  plan.Removals = RemovalsOf(sections.ImplementationUses, moved);
  return plan;
}

}  // namespace migwizard
