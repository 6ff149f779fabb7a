#include "forms/FormHeaderScanner.h"

namespace migwizard {

namespace {

// An identifier or a keyword: what may stand as an object's name or type.
bool IsWord(int code) {
  return code == TokenIdent || (code >= KeywordEnd && code <= KeywordUses);
}

}  // namespace

THeaderStep TFormHeaderScanner::TakeInHeader(int code, std::string_view token, std::size_t offset) {
  if (FExpect != TExpect::Nothing && code != TokenBlank && code != TokenComment) {
    if (FExpect == TExpect::Name && IsWord(code))
      return TakeName(token);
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

// The name is copied out of line, so that the other steps keep nothing
// across a call.
THeaderStep TFormHeaderScanner::TakeName(std::string_view token) {
  FName = token;
  FExpect = TExpect::Colon;
  return THeaderStep::Part;
}

}  // namespace migwizard
