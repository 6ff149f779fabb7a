// The compiled matcher of TLL1Parser: the prepared rules matched with what
// can start each rule and alternative known in advance, so that an
// alternative that cannot start at the next character is not tried at all.
// Nonterminal references carry their rule index, character classes their
// set; the virtual operations are called only for watched nonterminals and
// for literals (AcceptLiteral). States are saved and restored as by the
// reference matcher, so both reach the same results.
#include <algorithm>

#include "grammar/LL1Parser.h"

namespace migwizard {

bool TLL1Parser::MayStart(const TStart& start) const {
  if (start.Empty || start.Unknown)
    return true;
  const std::size_t at = static_cast<std::size_t>(FState->Position) - 1;
  return at < FText.size() && start.First[static_cast<unsigned char>(FText[at])];
}

// Tries the alternatives that can start here, in order, restoring the state
// after a failed one as the reference matcher does.
bool TLL1Parser::MatchCompiledRule(int rule) {
  TCompiledRule& compiled = FCompiled[rule];
  TAttempt attempt{FState->Position, FDepth, false, false};
  const std::size_t count = compiled.Alternatives.size();
  for (std::size_t k = 0; k < count; ++k) {
    if (!MayStart(compiled.AlternativeStarts[k]))
      continue;
    attempt.Touched = false;
    if (MatchCompiledAlternative(compiled.Alternatives[k], attempt))
      return true;
    if (!Backtrack(attempt))
      return false;
  }
  return false;
}

bool TLL1Parser::MatchCompiledAlternative(TAlternative& alternative, TAttempt& attempt) {
  for (TItem& item : alternative) {
    bool matched = false;
    if (item.Kind == TItemKind::Literal) {
      matched = MatchLiteral(item.Text);
    } else if (item.Kind == TItemKind::CharClass) {
      matched = MatchCompiledClass(item);
    } else {
      matched = MatchCompiledNonterminal(item, attempt);
    }
    if (!matched)
      return false;
  }
  return true;
}

// A reference that cannot start here fails without a call; a watched one
// goes through ParseNonterminal, any other is matched directly.
bool TLL1Parser::MatchCompiledNonterminal(TItem& item, TAttempt& attempt) {
  if (FAbort != TAbort::None)
    return false;
  if (item.Rule >= 0 && !MayStart(FCompiled[item.Rule].Start))
    return false;
  if (item.Rule < 0 || !FRecognisesOnly[item.Rule])
    SaveState(attempt);
  if (item.Rule < 0 || FCompiled[item.Rule].Watched) {
    FPendingItem = &item;
    return ParseNonterminal(item.Text);
  }
  return FRecognisesOnly[item.Rule] ? MatchRemembered(item.Rule) : MatchLevel(item.Rule);
}

bool TLL1Parser::MatchCompiledClass(const TItem& item) {
  if (item.ClassError) {
    Abort(TAbort::Error, item.ClassError);
    return false;
  }
  const std::size_t start = static_cast<std::size_t>(FState->Position) - 1;
  const std::size_t limit = item.Single ? std::min(start + 1, FText.size()) : FText.size();
  std::size_t end = start;
  while (end < limit && item.Set[static_cast<unsigned char>(FText[end])])
    ++end;
  FState->Position += static_cast<int>(end - start);
  return end > start;
}

}  // namespace migwizard
