#include "units/UnitTokens.h"

#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// Scans `text` once and hands every token to `take`.
template <typename TTake>
void ScanUnitTokens(std::string_view text, TLetterSet letters, TTake take) {
  TPasParser scanner(text);
  scanner.SetLetterSet(letters);
  for (int code = scanner.GetNext(); code != TokenEnd; code = scanner.GetNext()) {
    take(TUnitToken{code, code != TokenString || scanner.StringClosed(), scanner.Token(),
                    scanner.PrevPos()});
  }
}

}  // namespace

TUnitTokenLists UnitTokenLists(std::string_view text, TLetterSet letters) {
  TUnitTokenLists lists;
  // Code has a token every three to four bytes, two in three of them
  // significant: the lists are rarely moved.
  lists.All.reserve(text.size() / 4);
  lists.Significant.reserve(text.size() / 6);
  ScanUnitTokens(text, letters, [&lists](const TUnitToken& token) {
    lists.All.push_back(token);
    if (IsSignificant(token))
      lists.Significant.push_back(token);
  });
  return lists;
}

std::vector<TUnitToken> SignificantUnitTokens(std::string_view text, TLetterSet letters) {
  std::vector<TUnitToken> tokens;
  tokens.reserve(text.size() / 6);
  ScanUnitTokens(text, letters, [&tokens](const TUnitToken& token) {
    if (IsSignificant(token))
      tokens.push_back(token);
  });
  return tokens;
}

}  // namespace migwizard
