#include "units/UnitTokens.h"

#include <algorithm>
#include <iterator>

#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// Scans `text` once and keeps the tokens `wanted` takes.
template <typename TWanted>
std::vector<TUnitToken> ScanUnitTokens(std::string_view text, TLetterSet letters, TWanted wanted) {
  std::vector<TUnitToken> tokens;
  // Code has a token every three to four bytes: the list is rarely moved.
  tokens.reserve(text.size() / 4);
  TPasParser scanner(text);
  scanner.SetLetterSet(letters);
  for (int code = scanner.GetNext(); code != TokenEnd; code = scanner.GetNext()) {
    const TUnitToken token{code, code != TokenString || scanner.StringClosed(), scanner.Token(),
                           scanner.PrevPos()};
    if (wanted(token))
      tokens.push_back(token);
  }
  return tokens;
}

}  // namespace

std::vector<TUnitToken> AllUnitTokens(std::string_view text, TLetterSet letters) {
  return ScanUnitTokens(text, letters, [](const TUnitToken&) { return true; });
}

std::vector<TUnitToken> SignificantUnitTokens(std::string_view text, TLetterSet letters) {
  return ScanUnitTokens(text, letters, IsSignificant);
}

std::vector<TUnitToken> SignificantOf(const std::vector<TUnitToken>& tokens) {
  std::vector<TUnitToken> significant;
  significant.reserve(
      static_cast<std::size_t>(std::count_if(tokens.begin(), tokens.end(), IsSignificant)));
  std::copy_if(tokens.begin(), tokens.end(), std::back_inserter(significant), IsSignificant);
  return significant;
}

}  // namespace migwizard
