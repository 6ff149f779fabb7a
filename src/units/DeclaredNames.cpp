#include "units/DeclaredNames.h"

#include <algorithm>

#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

bool IsCode(const std::vector<TUnitToken>& tokens, std::size_t i, int code) {
  return i < tokens.size() && tokens[i].Code == code;
}

// The type written after the colon at `colon`: the last word of a plain,
// possibly dotted, name ("DBTables.TQuery"); "" for any other type.
std::string TypeAfter(const std::vector<TUnitToken>& tokens, std::size_t colon) {
  std::size_t i = colon + 1;
  if (!IsCode(tokens, i, TokenIdent))
    return std::string();
  while (IsCode(tokens, i + 1, SymbolPeriod) && IsCode(tokens, i + 2, TokenIdent))
    i += 2;
  return std::string(tokens[i].Text);
}

// The index of the "(" that the ")" at `close` closes; npos when none does.
std::size_t OpeningParen(const std::vector<TUnitToken>& tokens, std::size_t close) {
  int depth = 0;
  for (std::size_t i = close + 1; i-- > 0;) {
    if (tokens[i].Code == SymbolRightParen)
      ++depth;
    else if (tokens[i].Code == SymbolLeftParen && --depth == 0)
      return i;
  }
  return std::string::npos;
}

}  // namespace

TDeclaredNames::TDeclaredNames(const std::vector<TUnitToken>& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    // A colon that is not the start of ":=".
    if (tokens[i].Code == SymbolColon && !IsCode(tokens, i + 1, SymbolEquals))
      TakeDeclaration(tokens, i);
  }
}

// "A, B: TQuery" declares A and B; "function Find(Key: string): TQuery"
// declares the function's result.
void TDeclaredNames::TakeDeclaration(const std::vector<TUnitToken>& tokens, std::size_t colon) {
  const std::string type = TypeAfter(tokens, colon);
  std::size_t i = colon - 1;
  if (tokens[i].Code == SymbolRightParen) {
    const std::size_t open = OpeningParen(tokens, i);
    if (open != std::string::npos && open > 0 && tokens[open - 1].Code == TokenIdent)
      Add(tokens[open - 1].Text, type);
    return;
  }
  while (tokens[i].Code == TokenIdent) {
    Add(tokens[i].Text, type);
    if (i < 2 || tokens[i - 1].Code != SymbolComma)
      break;
    i -= 2;
  }
}

void TDeclaredNames::Add(std::string_view name, const std::string& type) {
  auto found = FTypes.find(name);
  if (found == FTypes.end())
    found = FTypes.emplace(std::string(name), std::vector<std::string>()).first;
  std::vector<std::string>& types = found->second;
  const bool known = std::any_of(types.begin(), types.end(),
                                 [&type](const std::string& t) { return SameText(t, type); });
  if (!known)
    types.push_back(type);
}

const std::vector<std::string>& TDeclaredNames::TypesOf(std::string_view name) const {
  static const std::vector<std::string> none;
  const auto found = FTypes.find(name);
  return found == FTypes.end() ? none : found->second;
}

}  // namespace migwizard
