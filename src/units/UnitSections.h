// The sections of a unit as far as its uses clauses go: where the interface
// begins, the uses clauses of the interface and of the implementation with
// the text each entry spans, and whether the interface names a type the
// conversion replaces. The unit rewriting reads it before it writes the
// first token, because the interface's uses clause comes before the types
// that decide what it must name.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "units/UnitCode.h"

namespace migwizard {

// One unit of a uses clause: its dotted name in upper case ("IBX.IBQUERY")
// and the text it spans, from its first word to its last token (an
// "in 'file'" included).
struct TUsesEntry {
  std::string Name;
  std::size_t Start = 0;
  std::size_t End = 0;
};

struct TUsesClauseSpan {
  std::size_t UsesAt = std::string::npos;  // the word "uses"; npos: no clause
  std::size_t EndAt = std::string::npos;   // the ";" that ends it
  std::vector<TUsesEntry> Entries;

  bool Present() const { return UsesAt != std::string::npos; }
  // True when `offset` lies in the clause.
  bool Holds(std::size_t offset) const { return Present() && offset >= UsesAt && offset <= EndAt; }
  // True when the clause names `unit` (upper case), alone or as the last
  // word of a dotted name.
  bool Names(const std::string& unit) const;
};

struct TUnitSections {
  // The offset right after the word "interface"; npos when the text is not
  // a unit with an interface (a project file, a package, a fragment).
  std::size_t InterfaceEnd = std::string::npos;
  TUsesClauseSpan InterfaceUses;
  TUsesClauseSpan ImplementationUses;
  // An identifier of the interface's code (not a comment or a string) that
  // `isConvertedType` accepts.
  bool ConvertedTypeInInterface = false;

  bool HasInterface() const { return InterfaceEnd != std::string::npos; }
};

// Reads a unit's code up to the end of the implementation's uses clause.
TUnitSections ScanUnitSections(const TUnitCode& code,
                               const std::function<bool(std::string_view)>& isConvertedType);

}  // namespace migwizard
