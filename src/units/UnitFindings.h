// What a unit's code does with the database engine that the conversion
// leaves to be done by hand, read from the unit's original text before it is
// rewritten (so renamed classes such as TBatchMove are still seen): BDE
// sessions, BDE base classes, calls of the engine's own routines, table
// types, batch moves, engine error handlers and InterBase units left in uses
// clauses without anything of theirs used; each of these is a scan a
// component family's rules switch on. Names are resolved before an item
// is raised: a name the unit declares itself is not the engine's.
// Connection properties set in code are raised by the member-use scan
// (MemberUses.h), which knows the receiver's class.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scanner/Parser.h"
#include "units/MemberUses.h"
#include "units/UnitCode.h"

namespace migwizard {

// A database component family the tool does not convert, as one unit uses
// it: the family's name, the family's units its uses clauses name and the
// declarations of its classes.
struct TFamilyUse {
  std::string Family;
  std::vector<std::string> Units;
  int Components = 0;
  std::string File = {};  // the unit, set by the replacer
  int Line = 0;           // of the first of the family's units in its uses clauses
};

struct TUnitFindings {
  std::vector<TMemberNote> Notes;  // in text order, each with its category
  std::vector<TFamilyUse> Families;
};

// Scans a unit's original code; `findType` tells the classes the run
// converts. `familyFollowUps` names the scans for what one component family
// leaves behind that the run makes (the categories of
// FamilyFollowUpCategories, FollowUpCategories.h): those of the families it
// converts, or all of them when null.
TUnitFindings ScanUnitFindings(const TUnitCode& code, const TTypeLookup& findType,
                               const std::vector<std::string>* familyFollowUps = nullptr);
// The same scan of a unit's text, read with its letter set.
TUnitFindings ScanUnitFindings(std::string_view text, TLetterSet letters,
                               const TTypeLookup& findType,
                               const std::vector<std::string>* familyFollowUps = nullptr);

}  // namespace migwizard
