// Member uses in a unit's code whose receiver is an object of a converted
// class: `Query1.Database := ...`, `with Query1 do Database := ...`. The
// forms of such an object rename or drop some of its properties
// (CodeMemberRules.h); in code the same names stay unless the run renames
// them too. The scan reads the whole unit before it is rewritten and plans
// what the rewriting does at each use: rename the member, or note it for the
// follow-up list (a dropped property, a rename the run was not asked for, a
// receiver whose class the unit does not tell).
//
// A receiver is resolved through the names the unit declares (fields, form
// objects, variables, parameters, function results), a type cast
// (`TQuery(Sender).Database`) or a constructor call in a with statement
// (`with TQuery.Create(nil) do`). A with statement's bare names are renamed
// only when it has one target, no enclosing with statement has another, and
// the unit declares no variable of that name.
#pragma once

#include <cstddef>
#include <functional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "forms/FormClassRules.h"
#include "rtl/CaseBlindHash.h"
#include "units/UnitCode.h"

namespace migwizard {

// A member name the rewriting changes: the identifier at `At` in the unit's
// text becomes `NewName`.
struct TMemberRename {
  std::size_t At = 0;
  std::string Receiver;  // as written: "Query1", a with statement's target
  std::string Member;    // as written
  std::string NewName;
  std::string Rule;
};

// A member use left as it is, for the follow-up list.
struct TMemberNote {
  std::size_t At = 0;
  std::string Reason;
  std::string Rule;  // the rule that renames or drops it; "" when unresolved
  // The follow-up list's category (FollowUpCategories.h); "" for a
  // property used in code.
  std::string Category = {};
};

struct TMemberPlan {
  std::vector<TMemberRename> Renames;  // in text order
  std::vector<TMemberNote> Notes;      // in text order
};

// Looks an old type up (any case): true and its new type on a hit.
using TTypeLookup = std::function<bool(const std::string& oldType, std::string& newType)>;

// Which member names the rules of some old type of the map rename or drop:
// such a member is noted when its receiver's class is not known. Each name
// is looked up once, however many units of a run use it; several threads may
// ask at once.
class TMemberCandidates {
 public:
  // `oldTypes`: every old type of the map, each found through `findType`;
  // `classes`: the class rules of the forms (borrowed).
  TMemberCandidates(TTypeLookup findType, std::vector<std::string> oldTypes,
                    const TFormClassRules& classes);
  bool IsCandidate(std::string_view member) const;
  // The class rules the forms use, which decide what a member use becomes.
  const TFormClassRules& ClassRules() const { return FClasses; }

 private:
  const TFormClassRules& FClasses;
  TTypeLookup FFindType;
  std::vector<std::string> FOldTypes;
  mutable std::shared_mutex FMutex;
  // Each member as first asked, found in any letter case.
  mutable std::unordered_map<std::string, bool, TCaseBlindHash, TCaseBlindEqual> FKnown;
};

// Plans the member uses of a unit's code. Without `rename`, a use that
// would be renamed is noted instead.
TMemberPlan PlanMemberUses(const TUnitCode& code, const TTypeLookup& findType,
                           const TMemberCandidates& candidates, bool rename);

}  // namespace migwizard
