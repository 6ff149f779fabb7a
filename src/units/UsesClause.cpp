#include "units/UsesClause.h"

#include <algorithm>

#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"
#include "units/UnitTokens.h"

namespace migwizard {

namespace {

// Steps through the dotted names of the uses clauses in a run of
// significant tokens: each name whole, with the offset of its last word.
class TUsesNames {
 public:
  // Reads from the start of a unit (`inClause` false: clauses are found by
  // their "uses") or from inside one clause (`inClause` true: up to its ";").
  TUsesNames(const std::vector<TUnitToken>& tokens, bool inClause)
      : FTokens(tokens), FInClause(inClause), FSingleClause(inClause) {}

  // The next name; false at the end.
  bool Next(std::string& name, std::size_t& lastWordAt) {
    name.clear();
    if (FDone)
      return false;
    for (; FNext < FTokens.size(); ++FNext) {
      const TUnitToken& token = FTokens[FNext];
      const int code = token.Code;
      if (code == KeywordUses) {
        FInClause = true;
      } else if (code == SymbolSemicolon || code == SymbolComma) {
        if (code == SymbolSemicolon) {
          FInClause = false;
          if (FSingleClause)
            FDone = true;
        }
        if (!name.empty() || FDone) {
          ++FNext;
          return !name.empty();
        }
      } else if (FInClause && code == TokenIdent && (name.empty() || FAfterDot)) {
        name += UpperCase(token.Text);
        lastWordAt = token.At;
        FAfterDot = false;
      } else if (FInClause && code == SymbolPeriod && !name.empty()) {
        name += '.';
        FAfterDot = true;
      }
    }
    return !name.empty();
  }

 private:
  const std::vector<TUnitToken>& FTokens;
  std::size_t FNext = 0;
  bool FInClause;
  bool FSingleClause;
  bool FDone = false;
  bool FAfterDot = false;
};

// The significant tokens of a uses clause's text up to its first ";" (or
// the text's end), read as the clause scans always read it: every byte
// above 0x7F a letter.
std::vector<TUnitToken> ClauseTokens(std::string_view clause) {
  std::vector<TUnitToken> tokens;
  TPasParser scanner(clause);
  for (int code = scanner.GetNext(); code != TokenEnd; code = scanner.GetNext()) {
    if (code == TokenBlank || code == TokenComment)
      continue;
    tokens.push_back({code, true, scanner.Token(), scanner.PrevPos()});
    if (code == SymbolSemicolon)
      break;
  }
  return tokens;
}

// The fallback anchor among the names of the uses clauses of `tokens`.
std::size_t FallbackAnchorIn(const std::vector<TUnitToken>& tokens, const std::string& anchor,
                             const std::vector<std::string>& fallbacks) {
  TUsesNames names(tokens, false);
  std::string name;
  std::size_t at = 0;
  std::size_t found = std::string_view::npos;
  while (names.Next(name, at)) {
    if (name == anchor || name.ends_with("." + anchor))
      return std::string_view::npos;
    const std::string bare = name.starts_with("IBX.") ? name.substr(4) : name;
    if (found == std::string_view::npos &&
        std::find(fallbacks.begin(), fallbacks.end(), bare) != fallbacks.end()) {
      found = at;
    }
  }
  return found;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return std::string();
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<std::string> UnitsNamedIn(std::string_view clause) {
  std::vector<std::string> named;
  const std::vector<TUnitToken> tokens = ClauseTokens(clause);
  TUsesNames names(tokens, true);
  std::string name;
  std::size_t at = 0;
  while (names.Next(name, at))
    named.push_back(name);
  return named;
}

std::vector<std::string> UnitListNames(std::string_view list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos)
      comma = list.size();
    std::string unit = Trimmed(list.substr(start, comma - start));
    if (!unit.empty())
      names.push_back(std::move(unit));
    start = comma + 1;
  }
  return names;
}

std::string UnitsToAdd(const std::string& addUnits, const std::vector<std::string>& named) {
  std::string result;
  for (const std::string& unit : UnitListNames(addUnits)) {
    if (std::find(named.begin(), named.end(), UpperCase(unit)) == named.end())
      result += ", " + unit;
  }
  return result;
}

std::size_t FallbackAnchorAt(const TUnitCode& code, const std::string& anchor,
                             const std::vector<std::string>& fallbacks) {
  if (fallbacks.empty())
    return std::string_view::npos;
  // The clauses are read with every byte above 0x7F a letter; code without
  // such bytes is cut into the same tokens as the unit's.
  if (code.AsciiCode())
    return FallbackAnchorIn(code.Tokens(), anchor, fallbacks);
  return FallbackAnchorIn(SignificantUnitTokens(code.Text(), TLetterSet::HighBytes), anchor,
                          fallbacks);
}

}  // namespace migwizard
