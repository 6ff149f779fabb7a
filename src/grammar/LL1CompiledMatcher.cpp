// The compiled matcher of TLL1Parser: the prepared rules matched with what
// can start each rule and alternative known in advance, so that an
// alternative that cannot start at the next character is not tried at all.
// Nonterminal references carry their rule index, character classes their
// set; the virtual operations are called only for watched nonterminals and
// for literals (AcceptLiteral). States are saved and restored as by the
// reference matcher, so both reach the same results.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "grammar/LL1Parser.h"

namespace migwizard {

bool TLL1Parser::MayStart(const TStart& start) const {
  if (start.Empty || start.Unknown)
    return true;
  const std::size_t at = static_cast<std::size_t>(FState->Position) - 1;
  return at < FText.size() && start.First[static_cast<unsigned char>(FText[at])];
}

namespace {

// Failed alternatives of one rule call remembered to skip their like; kept
// small, since deep text nests rule calls hundreds of thousands deep.
constexpr std::size_t RememberedFailures = 8;

struct TFailures {
  std::uint8_t Count = 0;
  std::uint8_t Alternative[RememberedFailures];
  std::uint8_t Item[RememberedFailures];

  void Add(std::size_t alternative, std::size_t item) {
    if (Count == RememberedFailures || alternative > 255 || item > 255)
      return;
    Alternative[Count] = static_cast<std::uint8_t>(alternative);
    Item[Count++] = static_cast<std::uint8_t>(item);
  }
  // Whether `alternative` begins with the items up to and including the one
  // at which an earlier alternative failed: from the same state it fails
  // there too.
  bool Predict(const std::vector<std::vector<std::uint8_t>>& shared,
               std::size_t alternative) const {
    for (std::size_t i = 0; i < Count; ++i) {
      if (Item[i] < shared[Alternative[i]][alternative])
        return true;
    }
    return false;
  }
};

}  // namespace

// Tries the alternatives that can start here, in order, restoring the state
// after a failed one as the reference matcher does. An alternative that
// cannot start at the next character, or that repeats the items an earlier
// one failed at, is not tried: it would fail the same way.
bool TLL1Parser::MatchCompiledRule(int rule) {
  TCompiledRule& compiled = FCompiled[rule];
  TAttempt attempt{FState->Position, FDepth, false, false};
  TFailures failures;
  const std::size_t at = static_cast<std::size_t>(attempt.Start) - 1;
  const std::size_t next = at < FText.size() ? static_cast<unsigned char>(FText[at]) : CharCount;
  for (const std::uint32_t k : compiled.Candidates[next]) {
    if (failures.Predict(compiled.SharedItems, k))
      continue;
    attempt.Touched = false;
    TAlternative& alternative = compiled.Alternatives[k];
    const std::size_t failedAt = MatchCompiledAlternative(alternative, attempt);
    if (failedAt == alternative.size())
      return true;
    if (!Backtrack(attempt))
      return false;
    failures.Add(k, failedAt);
  }
  return false;
}

// The index of the item at which the alternative failed, or its size when it
// matched.
std::size_t TLL1Parser::MatchCompiledAlternative(TAlternative& alternative, TAttempt& attempt) {
  for (std::size_t i = 0; i < alternative.size(); ++i) {
    TItem& item = alternative[i];
    bool matched = false;
    if (item.Kind == TItemKind::Literal) {
      matched = MatchLiteral(item.Text);
    } else if (item.Kind == TItemKind::CharClass) {
      matched = MatchCompiledClass(item);
    } else {
      matched = MatchCompiledNonterminal(item, attempt);
    }
    if (!matched)
      return i;
  }
  return alternative.size();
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
