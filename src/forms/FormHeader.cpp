#include "forms/FormHeader.h"

#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// An identifier or a keyword: what may stand as an object's name or type.
bool IsWord(int code) {
  return code == TokenIdent || (code >= KeywordEnd && code <= KeywordUses);
}

bool IsObjectKeyword(int code) {
  return code == KeywordObject || code == KeywordInherited || code == KeywordInline;
}

}  // namespace

THeaderStep TFormHeaderScanner::Take(int code, std::string_view token, std::size_t offset) {
  if (FExpect != TExpect::Nothing && code != TokenBlank && code != TokenComment) {
    if (FExpect == TExpect::Name && IsWord(code)) {
      FName = token;
      FExpect = TExpect::Colon;
      return THeaderStep::Part;
    }
    if (FExpect == TExpect::Colon && code == SymbolColon) {
      FExpect = TExpect::Type;
      return THeaderStep::Part;
    }
    const bool isType = FExpect == TExpect::Type && IsWord(code);
    FExpect = TExpect::Nothing;
    if (isType) {
      FType = token;
      FTypePos = offset;
      return THeaderStep::Complete;
    }
  }
  if (IsObjectKeyword(code)) {
    FExpect = TExpect::Name;
    FOpener = code;
    FOpenerPos = offset;
  }
  return THeaderStep::Outside;
}

}  // namespace migwizard
