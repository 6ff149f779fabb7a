// A unit's code read once: every token, which the rewriting writes back, its
// significant tokens and the names it declares, which the scans that read
// the unit as a whole before it is rewritten (its sections and uses clauses,
// the member uses, the findings) share instead of each cutting the text into
// tokens again.
#pragma once

#include <string_view>
#include <vector>

#include "scanner/Parser.h"
#include "units/DeclaredNames.h"
#include "units/UnitTokens.h"

namespace migwizard {

class TUnitCode {
 public:
  // Reads `text` (which the tokens view; the caller keeps it alive) with its
  // letter set.
  TUnitCode(std::string_view text, TLetterSet letters);

  std::string_view Text() const { return FText; }
  // Every token, blanks and comments included.
  const std::vector<TUnitToken>& AllTokens() const { return FAllTokens; }
  // The tokens that are neither blanks nor comments.
  const std::vector<TUnitToken>& Tokens() const { return FTokens; }
  const TDeclaredNames& Names() const { return FNames; }
  // True when no byte above 0x7F stands outside the unit's comments and
  // strings: the code is then cut into the same tokens whatever letter set
  // it is read with.
  bool AsciiCode() const { return FAsciiCode; }

 private:
  TUnitCode(std::string_view text, TUnitTokenLists tokens);

  std::string_view FText;
  std::vector<TUnitToken> FAllTokens;
  std::vector<TUnitToken> FTokens;
  TDeclaredNames FNames;
  bool FAsciiCode;
};

}  // namespace migwizard
