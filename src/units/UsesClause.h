// What the unit rewriting reads from uses clauses: the units a clause names
// already, the units still to add after its anchor, and where a unit without
// the usual anchor takes its units instead.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "units/UnitCode.h"

namespace migwizard {

// The units a uses clause names, in upper case, dotted names whole
// ("IBX.IBQUERY"). `clause` starts after the word "uses"; the clause ends at
// its first ";" (or the text's end).
std::vector<std::string> UnitsNamedIn(std::string_view clause);

// The names of a unit list as the replacer holds it (", A, B").
std::vector<std::string> UnitListNames(std::string_view list);

// The text to add after the anchor ("<, A, B>" as the replacer holds it)
// without the units the clause already names (compared without regard to
// case); empty when it names them all.
std::string UnitsToAdd(const std::string& addUnits, const std::vector<std::string>& named);

// Where a unit whose uses clauses do not name `anchor` (upper case) takes the
// added units: the offset of the last word of the first unit of a uses clause
// that is one of `fallbacks` (upper case; also matched with an "IBX." prefix).
// npos when a clause names the anchor or none names a fallback.
std::size_t FallbackAnchorAt(const TUnitCode& code, const std::string& anchor,
                             const std::vector<std::string>& fallbacks);

}  // namespace migwizard
