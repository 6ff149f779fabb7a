#include "units/ClassFieldTracker.h"

#include <algorithm>
#include <initializer_list>

#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// Compared without regard to case, as Pascal does: the tracker sees every
// token of the unit and copies none of them.
bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [word](std::string_view other) { return SameText(word, other); });
}

// Words that may stand before a member's own first word.
bool IsMemberPrefix(std::string_view word) {
  return IsOneOf(
      word, {"private", "protected", "public", "published", "strict", "automated", "class", "var"});
}

bool IsRoutineWord(std::string_view word) {
  return IsOneOf(word,
                 {"function", "procedure", "property", "constructor", "destructor", "operator"});
}

}  // namespace

void TClassFieldTracker::Take(int code, std::string_view token) {
  switch (code) {
    case SymbolLeftParen:
      ++FParenDepth;
      break;
    case SymbolRightParen:
      FParenDepth = std::max(0, FParenDepth - 1);
      break;
    case SymbolSemicolon:
      if (FParenDepth == 0) {
        FDeclStart = true;
        FDeclIsRoutine = false;
      }
      break;
    case KeywordEnd:
      if (!FBlocks.empty())
        FBlocks.pop_back();
      break;
    case KeywordObject:
      // An old-style object type (not "procedure of object").
      if (OpensType()) {
        FBlocks.push_back({TBlockKind::Class, OffsetOf(token)});
        FDeclStart = true;
      }
      break;
    case TokenIdent:
      TakeWord(token);
      break;
    default:
      break;
  }
  FPrevCode = code;
  FPrevPacked = code == TokenIdent && token.size() == 6 && SameText(token, "packed");
}

void TClassFieldTracker::TakeWord(std::string_view word) {
  const std::size_t at = OffsetOf(word);
  if (SameText(word, "class") && OpensType() && ClassHasBody(at + word.size())) {
    FBlocks.push_back({TBlockKind::Class, at});
    FDeclStart = true;
    FDeclIsRoutine = false;
    return;
  }
  if (SameText(word, "record") && (OpensType() || FPrevCode == SymbolColon)) {
    FBlocks.push_back({TBlockKind::Record, at});
    return;
  }
  if (IsOneOf(word, {"interface", "dispinterface"}) && OpensType()) {
    FBlocks.push_back({TBlockKind::Interface, at});
    return;
  }
  if (FDeclStart && FParenDepth == 0 && !IsMemberPrefix(word)) {
    FDeclIsRoutine = IsRoutineWord(word);
    FDeclStart = false;
  }
}

bool TClassFieldTracker::InClassField() const {
  return !FBlocks.empty() && FBlocks.back().Kind == TBlockKind::Class && FParenDepth == 0 &&
         !FDeclIsRoutine;
}

std::size_t TClassFieldTracker::ClassStart() const {
  for (auto block = FBlocks.rbegin(); block != FBlocks.rend(); ++block) {
    if (block->Kind == TBlockKind::Class)
      return block->At;
  }
  return std::string::npos;
}

// The offset in the scanner's text of a token that views it (the scanner's
// own position may have moved on with a look-ahead).
std::size_t TClassFieldTracker::OffsetOf(std::string_view token) const {
  return static_cast<std::size_t>(token.data() - FScanner.Text().data());
}

// "= class", "= packed class", "= object": a type's body may follow.
bool TClassFieldTracker::OpensType() const {
  return FPrevCode == SymbolEquals || FPrevPacked;
}

// Not "class;" (a forward declaration), "class of T" (a class reference) or
// "class(TBase);" (a class without members of its own). The scanner looks
// from `after`, the end of the word "class", and is put back there.
bool TClassFieldTracker::ClassHasBody(std::size_t after) {
  FScanner.SetPosition(after);
  std::string token;
  int code = NextSignificant(token);
  if (code == SymbolLeftParen) {
    for (int depth = 1; depth > 0 && code != TokenEnd;) {
      code = NextSignificant(token);
      if (code == SymbolLeftParen)
        ++depth;
      else if (code == SymbolRightParen)
        --depth;
    }
    code = NextSignificant(token);
  }
  FScanner.SetPosition(after);
  return code != TokenEnd && code != SymbolSemicolon &&
         !(code == TokenIdent && SameText(token, "of"));
}

int TClassFieldTracker::NextSignificant(std::string& token) {
  int code = FScanner.GetNext();
  while (code == TokenBlank || code == TokenComment)
    code = FScanner.GetNext();
  token.assign(FScanner.Token());
  return code;
}

}  // namespace migwizard
