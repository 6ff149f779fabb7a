#include "units/UnitTokens.h"

#include <algorithm>
#include <iterator>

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

// The significant tokens are copied out of the whole list at their exact
// count: gathered during the scan, a large unit's second list would grow by
// steps, each in fresh memory.
TUnitTokenLists UnitTokenLists(std::string_view text, TLetterSet letters) {
  TUnitTokenLists lists;
  // Code has a token every three to four bytes: the list is rarely moved.
  lists.All.reserve(text.size() / 4);
  ScanUnitTokens(text, letters, [&lists](const TUnitToken& token) { lists.All.push_back(token); });
  lists.Significant.reserve(
      static_cast<std::size_t>(std::count_if(lists.All.begin(), lists.All.end(), IsSignificant)));
  std::copy_if(lists.All.begin(), lists.All.end(), std::back_inserter(lists.Significant),
               IsSignificant);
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
