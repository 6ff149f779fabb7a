// Where the units a conversion adds go in a unit with an interface and an
// implementation. Delphi needs a unit in the interface's uses clause when
// the interface names one of its types, and rejects a unit named in both
// clauses; so:
// - an interface clause that names the anchor takes the units after it;
// - else, when only the implementation's clause names the anchor but the
//   interface uses a converted type, the units go to the end of the
//   interface's clause (or into a new one right after "interface") and the
//   anchor stays where it is;
// - units that the interface names after that are left out of the
//   implementation's additions, and those the interface got are taken out
//   of the implementation's clause.
// A text without an interface (a project file, a package) keeps one rule:
// every clause that names the anchor takes the units after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "units/UnitSections.h"

namespace migwizard {

// A piece of the unit's text to leave out: [Start, End).
struct TTextRange {
  std::size_t Start = 0;
  std::size_t End = 0;
};

struct TUsesPlan {
  // Text written before the token that starts at InsertAt (npos: none): the
  // units added to the interface when its clause does not name the anchor.
  std::size_t InsertAt = std::string::npos;
  std::string InsertText;
  std::vector<std::string> InsertedUnits;
  // The line breaks InsertText holds before its units.
  int InsertLinesBefore = 0;
  // The units the interface names once converted (upper case), which a
  // clause from LaterFrom on leaves out of its additions.
  std::vector<std::string> InterfaceNames;
  std::size_t LaterFrom = std::string::npos;
  // The implementation's entries of units the interface got, sorted.
  std::vector<TTextRange> Removals;
};

// `addUnits` as the replacer holds them (", A, B"), `anchor` in upper case,
// `fallbackAt` the offset of a fallback anchor (npos: none), `lineBreak` the
// unit's own.
TUsesPlan PlanUses(const TUnitSections& sections, const std::string& addUnits,
                   const std::string& anchor, std::size_t fallbackAt, std::string_view lineBreak);

}  // namespace migwizard
