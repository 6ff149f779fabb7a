#include "units/UnitTokens.h"

#include "scanner/PasParser.h"

namespace migwizard {

std::vector<TUnitToken> SignificantUnitTokens(std::string_view text, TLetterSet letters) {
  std::vector<TUnitToken> tokens;
  TPasParser scanner(text);
  scanner.SetLetterSet(letters);
  for (int code = scanner.GetNext(); code != TokenEnd; code = scanner.GetNext()) {
    if (code != TokenBlank && code != TokenComment)
      tokens.push_back({code, scanner.Token(), scanner.PrevPos()});
  }
  return tokens;
}

}  // namespace migwizard
