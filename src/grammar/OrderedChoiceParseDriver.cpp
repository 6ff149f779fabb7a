// The matching half of TOrderedChoiceParser: Parse, the reference matcher
// (the recursive matching of nonterminals, literals and character classes
// through the virtual operations, with saved and restored states), the depth
// bound and the helper thread for deep text, and the remembered results of
// recognise-only nonterminals.
#include <algorithm>
#include <climits>
#include <utility>

#include "grammar/LargeStack.h"
#include "grammar/OrderedChoiceParser.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextTooDeep =
    "Cannot parse: the text is nested too deeply for the grammar engine (more than %d levels, "
    "or more than its stack holds).";
// A parse starts on the calling thread with this allowance; deeper parses run
// again on a helper thread with a stack of LargeStackSize (committed lazily).
constexpr int InlineLevels = 2000;
constexpr std::size_t InlineStackBytes = 256 * 1024;
constexpr std::size_t LargeStackSize =
    sizeof(void*) >= 8 ? std::size_t{4} << 30 : std::size_t{256} << 20;
constexpr std::size_t MinLargeStack = std::size_t{16} << 20;
// Entries of the cache of recognise-only results (a power of two).
constexpr std::size_t MemoSize = 4096;
// Saved states kept for reuse after a parse.
constexpr std::size_t KeptSavedStates = 256;

}  // namespace

// ---- Parsing ----------------------------------------------------------------
//
// Errors found deep in a parse (the depth bound, an unknown nonterminal, an
// exception from a hook) are not thrown through the recursion: the parse is
// marked aborted and every level returns false at once, and Parse raises the
// error once the recursion has unwound. Unwinding a million frames by
// exception is slow and confuses stack instrumentation.

bool TOrderedChoiceParser::Parse(std::string_view text, std::string_view startSymbol,
                                 int& position) {
  if (!FPrepared)
    PrepareRules();
  if (text.size() >= static_cast<std::size_t>(INT_MAX)) {
    throw EGrammarError("Cannot parse: the text is too long.");
  }
  if (position < 1 || position > static_cast<int>(text.size()) + 1) {
    Assert(false, "Parse position out of range: " + std::to_string(position));
  }
  FText = text;
  // The text is the caller's: forget it when the parse ends, however it ends.
  TScopeExit forget([this] { FText = {}; });
  FLimit = {std::min(FMaxDepth, InlineLevels), 0, InlineStackBytes, FMaxDepth > InlineLevels};
  bool result = RunParse(startSymbol, position);
  if (FAbort == TAbort::NeedsLargeStack)
    result = RunOnLargeStack(startSymbol, position);
  if (FSavedStates.size() > KeptSavedStates)
    FSavedStates.resize(KeptSavedStates);
  if (FPrefixStates.size() > KeptSavedStates)
    FPrefixStates.resize(KeptSavedStates);
  RaiseAbort();
  if (result)
    position = FState->Position;
  return result;
}

bool TOrderedChoiceParser::RunParse(std::string_view startSymbol, int position) {
  FLimit.StackBase = CurrentStackAddress();
  FDepth = 0;
  FAbort = TAbort::None;
  FAbortError = nullptr;
  FPendingItem = nullptr;
  FPlainMatch = TMemoEntry();
  FCallerSave = -1;
  if (FMemo.empty() || ++FGeneration == 0) {
    FMemo.assign(MemoSize, TMemoEntry());
    FGeneration = 1;
  }
  FState->SetPosition(position);
  BeginParse();
  bool result = ParseNonterminal(startSymbol);
  if (FAbort == TAbort::None)
    EndParse(result);
  return result;
}

bool TOrderedChoiceParser::RunOnLargeStack(std::string_view startSymbol, int position) {
  bool result = false;
  const bool ran = RunWithLargeStack(LargeStackSize, MinLargeStack, [&](std::size_t size) {
    const std::size_t margin = std::max<std::size_t>(size / 8, std::size_t{1} << 20);
    FLimit = {FMaxDepth, 0, size - margin, false};
    result = RunParse(startSymbol, position);
  });
  if (!ran)
    FAbort = TAbort::TooDeep;
  return result;
}

void TOrderedChoiceParser::Abort(TAbort reason, std::exception_ptr error) {
  if (FAbort != TAbort::None)
    return;
  FAbort = reason;
  FAbortError = std::move(error);
}

void TOrderedChoiceParser::RaiseAbort() {
  const TAbort reason = FAbort;
  FAbort = TAbort::None;
  if (reason == TAbort::None)
    return;
  std::exception_ptr error = std::move(FAbortError);
  FAbortError = nullptr;
  if (reason != TAbort::TooDeep && error)
    std::rethrow_exception(error);
  std::string message(TextTooDeep);
  message.replace(message.find("%d"), 2, std::to_string(FMaxDepth));
  throw EGrammarError(message);
}

bool TOrderedChoiceParser::ParseNonterminal(std::string_view name) {
  if (FAbort != TAbort::None)
    return false;
  const int rule = ResolveRule(name);
  if (rule < 0) {
    Abort(TAbort::Error,
          std::make_exception_ptr(EGrammarError("Unknown nonterminal: " + std::string(name))));
    return false;
  }
  return FRecognisesOnly[rule] ? MatchRemembered(rule) : MatchLevel(rule);
}

// Matches a rule one nesting level down.
bool TOrderedChoiceParser::MatchLevel(int rule) {
  if (!EnterLevel())
    return false;
  bool matched = false;
  try {
    matched = MatchRule(rule);
  } catch (...) {
    Abort(TAbort::Error, std::current_exception());
  }
  --FDepth;
  return matched && FAbort == TAbort::None;
}

// Matches a recognise-only rule, or repeats its remembered result at this
// position: such a rule changes nothing but the position.
bool TOrderedChoiceParser::MatchRemembered(int rule) {
  const int position = FState->Position;
  const std::size_t slot = MemoSlot(rule, position);
  const TMemoEntry& entry = FMemo[slot];
  if (entry.Generation == FGeneration && entry.Rule == rule && entry.Position == position) {
    if (entry.End != 0)
      FState->Position = entry.End;
    return entry.End != 0;
  }
  const bool matched = MatchLevel(rule);
  if (FAbort == TAbort::None)
    FMemo[slot] = {FGeneration, rule, position, matched ? FState->Position : 0};
  return matched;
}

int TOrderedChoiceParser::ResolveRule(std::string_view name) {
  const TItem* pending = FPendingItem;
  FPendingItem = nullptr;
  int index = -1;
  if (pending != nullptr && pending->Kind == TItemKind::Nonterminal &&
      pending->Text.data() == name.data() && pending->Text.size() == name.size()) {
    return pending->Rule;
  }
  if (!FRules->Find(name, index) || index >= static_cast<int>(FCompiled.size()))
    return -1;
  return index;
}

TParseState& TOrderedChoiceParser::StateAt(std::vector<std::unique_ptr<TParseState>>& states,
                                           int depth) {
  while (static_cast<int>(states.size()) <= depth) {
    states.push_back(FStateClass(*this));
  }
  return *states[depth];
}

// Tries the alternatives in order. Literals, character classes and
// recognise-only nonterminals move only the position, so an alternative that
// failed before reaching any other nonterminal needs only its position put
// back. The state is saved before an alternative first reaches such a
// nonterminal, and restored from that copy after a failed one that did; the
// copy stays valid from one alternative to the next, since a restored state
// equals it.
bool TOrderedChoiceParser::MatchRule(int rule) {
  if (FMatcher == TMatcher::Reference)
    return MatchReferenceRule(rule);
  const int callerSave = std::exchange(FCallerSave, -1);
  return FCompiled[rule].Plain ? MatchPlainRule(rule) : MatchCompiledRule(rule, callerSave);
}

bool TOrderedChoiceParser::MatchReferenceRule(int rule) {
  TAttempt attempt{FState->Position, FDepth, false, false};
  for (TAlternative& alternative : FCompiled[rule].Alternatives) {
    attempt.Touched = false;
    if (MatchAlternative(alternative, attempt))
      return true;
    if (!Backtrack(attempt))
      return false;
  }
  return false;
}

// Puts the state back as it was when the rule started, after a failed
// alternative; false when the parse was aborted instead.
bool TOrderedChoiceParser::Backtrack(const TAttempt& attempt) {
  if (FAbort != TAbort::None)
    return false;
  if (attempt.Touched) {
    FState->Assign(SavedState(attempt.Depth));
  } else {
    FState->SetPosition(attempt.Start);
  }
  return true;
}

bool TOrderedChoiceParser::MatchAlternative(TAlternative& alternative, TAttempt& attempt) {
  for (TItem& item : alternative) {
    bool matched = false;
    if (item.Kind == TItemKind::Literal) {
      matched = MatchLiteral(item.Text);
    } else if (item.Kind == TItemKind::CharClass) {
      FPendingItem = &item;
      matched = ParseCharClass(item.Text);
    } else {
      if (item.Rule < 0 || !FRecognisesOnly[item.Rule])
        SaveState(attempt);
      FPendingItem = &item;
      matched = ParseNonterminal(item.Text);
    }
    if (!matched)
      return false;
  }
  return true;
}

void TOrderedChoiceParser::SaveState(TAttempt& attempt) {
  attempt.Touched = true;
  if (attempt.Saved)
    return;
  TParseState& saved = SavedState(attempt.Depth);
  saved.Assign(*FState);
  saved.SetPosition(attempt.Start);
  attempt.Saved = true;
}

bool TOrderedChoiceParser::MatchLiteral(const std::string& literal) {
  const std::size_t start = static_cast<std::size_t>(FState->Position) - 1;
  if (start + literal.size() > FText.size())
    return false;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (LowCaseChar(FText[start + i]) != literal[i])
      return false;
  }
  FState->Position += static_cast<int>(literal.size());
  return AcceptLiteral(literal, FState->Position);
}

bool TOrderedChoiceParser::AcceptLiteral(std::string_view literal, int nextPosition) {
  (void)literal;
  (void)nextPosition;
  return true;
}

// The set of a class reference: the compiled reference's (looked up when the
// rules were prepared) or, for a name from elsewhere, a fresh lookup.
const TOrderedChoiceParser::TItem* TOrderedChoiceParser::ResolveCharClass(std::string_view name,
                                                                          TItem& scratch) {
  const TItem* pending = FPendingItem;
  FPendingItem = nullptr;
  if (pending != nullptr && pending->Kind == TItemKind::CharClass &&
      pending->Text.data() == name.data() && pending->Text.size() == name.size()) {
    if (pending->ClassError) {
      Abort(TAbort::Error, pending->ClassError);
      return nullptr;
    }
    return pending;
  }
  GetCharClass(name, scratch.Set, scratch.Single);
  return &scratch;
}

bool TOrderedChoiceParser::ParseCharClass(std::string_view name) {
  if (FAbort != TAbort::None)
    return false;
  TItem scratch;
  const TItem* cls = ResolveCharClass(name, scratch);
  if (cls == nullptr)
    return false;
  const std::size_t start = static_cast<std::size_t>(FState->Position) - 1;
  std::size_t end = start;
  const std::size_t limit = cls->Single ? std::min(start + 1, FText.size()) : FText.size();
  while (end < limit && cls->Set[static_cast<unsigned char>(FText[end])])
    ++end;
  FState->Position += static_cast<int>(end - start);
  return end > start;
}

}  // namespace migwizard
