// The built-in move table: properties of the converted classes that the new
// classes publish under another name, renamed with their value unchanged
// ("Database" -> "Connection", "SelectSQL.Strings" -> "SQL.Strings"). The
// form rules apply it to converted objects; the unit rewriting applies the
// same table to member uses in code when asked.
#pragma once

#include <string>
#include <string_view>

namespace migwizard {

// A property renamed with its value unchanged: for an object of one of
// `Types` (any type when the first is empty).
struct TPropertyMove {
  std::string_view Property;
  std::string_view Target;
  std::string_view Types[4];
};

// The move of `propName` for an object of `type`, or null. The form rules
// compare both names exactly; code, whose names are written in any letter
// case, asks with `anyCase`.
const TPropertyMove* FindPropertyMove(std::string_view type, std::string_view propName,
                                      bool anyCase = false);

// The move's rule name: "built-in move: Database -> Connection".
std::string PropertyMoveRule(const TPropertyMove& move);

}  // namespace migwizard
