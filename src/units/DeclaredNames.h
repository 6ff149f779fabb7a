// The names a unit declares with a type: fields (form objects among them),
// variables, parameters, properties and function results, each with the
// type names it is declared with anywhere in the unit. The member-use scan
// resolves a receiver (`Query1` in `Query1.Database`) through them. Scopes
// are not told apart: a name declared twice with different types is
// ambiguous, and the scan treats it so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/CaseBlindHash.h"
#include "units/UnitTokens.h"

namespace migwizard {

class TDeclaredNames {
 public:
  explicit TDeclaredNames(const std::vector<TUnitToken>& tokens);

  // The type names `name` is declared with (any letter case), as written,
  // once each; "" stands for a type that is not a plain name (an array, a
  // pointer, a record written in place). Empty when the unit does not
  // declare the name.
  const std::vector<std::string>& TypesOf(std::string_view name) const;

 private:
  void TakeDeclaration(const std::vector<TUnitToken>& tokens, std::size_t colon);
  void Add(std::string_view name, const std::string& type);

  // Each name as first written, found in any letter case.
  std::unordered_map<std::string, std::vector<std::string>, TCaseBlindHash, TCaseBlindEqual> FTypes;
};

}  // namespace migwizard
