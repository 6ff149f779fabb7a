// The compiled matcher of TOrderedChoiceParser: the prepared rules matched
// with what can start each rule and alternative known in advance, so that an
// alternative that cannot start at the next character is not tried at all.
// Nonterminal references carry their rule index, character classes their
// set; the virtual operations are called only for watched nonterminals and
// for literals (AcceptLiteral). States are saved and restored as by the
// reference matcher, so both reach the same results.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "grammar/OrderedChoiceParser.h"
#include "rtl/StrUtils.h"

namespace migwizard {

bool TOrderedChoiceParser::MayStart(const TCompiledRule& rule) const {
  if (rule.StartTable == nullptr)
    return true;
  const std::size_t at = static_cast<std::size_t>(FState->Position) - 1;
  return at < FText.size() && rule.StartTable[static_cast<unsigned char>(FText[at])] != 0;
}

// The index into a rule's candidates for the character at `position`.
std::size_t TOrderedChoiceParser::CandidateKey(int position) const {
  const std::size_t at = static_cast<std::size_t>(position) - 1;
  return at < FText.size() ? static_cast<unsigned char>(FText[at]) : CharCount;
}

namespace {

// The failed alternatives of one rule call: which later ones fail alike,
// and the last failure, whose progress a later alternative may take over.
struct TFailures {
  std::uint64_t Doomed = 0;
  bool Any = false;
  std::size_t Last = 0;
  std::size_t LastAt = 0;

  // `failsAlike` holds the masks of the failed alternative's items.
  void Add(const std::uint64_t* failsAlike, std::size_t alternative, std::size_t item) {
    Any = true;
    Last = alternative;
    LastAt = item;
    Doomed |= failsAlike[item];
  }
  // Whether `alternative` begins with the items up to and including the one
  // at which an earlier alternative failed: from the same state it fails
  // there too.
  bool Predict(std::size_t alternative) const {
    return alternative < std::numeric_limits<std::uint64_t>::digits &&
           ((Doomed >> alternative) & 1) != 0;
  }
  // How many leading items `alternative` may take over from the last failed
  // one: those they share that it matched, up to its resume limit. `shared`
  // is the rule's table of shared items, `count` its number of alternatives.
  std::size_t Reusable(const std::uint8_t* shared, std::size_t count,
                       const std::uint8_t* resumeLimit, std::size_t alternative) const {
    if (!Any)
      return 0;
    return std::min<std::size_t>({shared[Last * count + alternative], resumeLimit[Last], LastAt});
  }
};

// Tries the candidate alternatives of a rule in order, leaving out those an
// earlier failure dooms, until `tryAlternative(k)` gives something other
// than 0 (positive: a match, negative: the parse was aborted); returns that,
// or 0 when none matched.
template <typename TRule, typename TTry>
int FirstCandidate(const TRule& rule, std::size_t key, const TFailures& failures,
                   TTry&& tryAlternative) {
  if (!rule.CandidateMasks.empty()) {
    std::uint64_t pending = rule.CandidateMasks[key];
    while (pending != 0) {
      const int result = tryAlternative(static_cast<std::uint32_t>(std::countr_zero(pending)));
      if (result != 0)
        return result;
      pending &= (pending - 1) & ~failures.Doomed;
    }
    return 0;
  }
  const std::uint32_t* candidates = rule.CandidateList.data();
  for (std::uint32_t n = rule.CandidateFrom[key]; n < rule.CandidateFrom[key + 1]; ++n) {
    if (failures.Predict(candidates[n]))
      continue;
    const int result = tryAlternative(candidates[n]);
    if (result != 0)
      return result;
  }
  return 0;
}

// The end of the run of characters of `table` in text[from, size): four at
// a time while all four belong, then one by one.
std::size_t RunEnd(const std::uint8_t* table, const unsigned char* text, std::size_t from,
                   std::size_t size) {
  std::size_t end = from;
  while (end + 4 <= size && (table[text[end]] & table[text[end + 1]] & table[text[end + 2]] &
                             table[text[end + 3]]) != 0)
    end += 4;
  while (end < size && table[text[end]] != 0)
    ++end;
  return end;
}

}  // namespace

// Tries the alternatives that can start here, in order, with the results
// the reference matcher reaches. An alternative that cannot start at the next
// character, or that repeats the items an earlier one failed at, is not
// tried: it would fail the same way. One that begins with items the failed
// one matched resumes after them, from the state they left (matching is
// deterministic, so matching them again would end the same way).
bool TOrderedChoiceParser::MatchCompiledRule(int rule, int callerSave) {
  TCompiledRule& compiled = FCompiled[rule];
  TFailures failures;
  TProgress progress;
  TAttempt attempt{FState->Position, FDepth, false, false, &progress};
  // The caller's saved state is this call's start but for the position,
  // which every restore sets anyway.
  if (callerSave >= 0 && callerSave < FDepth) {
    attempt.Saved = true;
    attempt.SavedDepth = callerSave;
  }
  const int result =
      FirstCandidate(compiled, CandidateKey(attempt.Start), failures, [&](std::uint32_t k) {
        std::size_t from = 0;
        if (failures.Any)
          from =
              ResumeAt(failures.Reusable(compiled.SharedItems.data(), compiled.Alternatives.size(),
                                         compiled.ResumeLimit.data(), k),
                       attempt, progress);
        // A snapshot no later alternative can resume from is never filled.
        if (progress.Snapshot >= compiled.ResumeLimit[k])
          progress.SnapshotPending = false;
        const std::size_t failedAt = MatchCompiledAlternative(compiled, k, from, attempt, progress);
        if (failedAt == compiled.StepFrom[k + 1] - compiled.StepFrom[k])
          return 1;
        if (FAbort != TAbort::None)
          return -1;
        failures.Add(compiled.FailsAlike.data() + compiled.StepFrom[k], k, failedAt);
        return 0;
      });
  if (result != 0)
    return result > 0;
  if (failures.Any)
    RestoreStart(attempt, progress);
  return false;
}

// Puts the state back for an alternative that shares `shared` leading items
// with the one that failed; returns the item to go on from.
std::size_t TOrderedChoiceParser::ResumeAt(std::size_t shared, TAttempt& attempt,
                                           TProgress& progress) {
  if (shared == 0 || progress.Snapshot >= static_cast<int>(shared)) {
    RestoreStart(attempt, progress);
    return 0;
  }
  if (progress.Snapshot >= 0) {
    if (progress.DirtySinceSnapshot)
      FState->Assign(PrefixState(attempt.Depth));
    progress.DirtySinceSnapshot = false;
  } else if (progress.Dirty) {
    FState->Assign(SavedState(attempt.SavedDepth));
    progress.Dirty = false;
  }
  FState->SetPosition(progress.After[shared - 1]);
  return shared;
}

void TOrderedChoiceParser::RestoreStart(const TAttempt& attempt, TProgress& progress) {
  if (progress.Dirty)
    FState->Assign(SavedState(attempt.SavedDepth));
  FState->SetPosition(attempt.Start);
  progress = TProgress();
}

// Matches the items of an alternative from `from` on; returns the index of
// the item at which it failed, or its size when it matched. The positions
// after the first `limit` items, and the state after the last of them that
// may change it, are kept for a later alternative that begins alike.
std::size_t TOrderedChoiceParser::MatchCompiledAlternative(const TCompiledRule& compiled,
                                                           std::size_t k, std::size_t from,
                                                           TAttempt& attempt, TProgress& progress) {
  const TStep* steps = compiled.Steps.data() + compiled.StepFrom[k];
  const std::size_t count = compiled.StepFrom[k + 1] - compiled.StepFrom[k];
  const std::size_t limit = compiled.ResumeLimit[k];
  for (std::size_t i = from; i < count; ++i) {
    const TStep& step = steps[i];
    bool matched = false;
    bool touches = false;
    if (step.Kind != TItemKind::Nonterminal) {
      // Terminals move the position only.
      const int end = RecogniseStep<false>(step, FState->Position);
      matched = end != 0;
      if (matched)
        FState->SetPosition(end);
    } else {
      // Touched: the state was saved before a nonterminal that may change it.
      attempt.Touched = false;
      matched = MatchCompiledNonterminal(*step.Item, attempt);
      touches = attempt.Touched;
      if (touches)
        progress.Dirty = progress.DirtySinceSnapshot = true;
    }
    if (!matched)
      return i;
    if (i < limit) {
      progress.After[i] = FState->Position;
      if (touches) {
        progress.Snapshot = static_cast<int>(i);
        progress.SnapshotPending = true;
        progress.DirtySinceSnapshot = false;
      }
    }
  }
  return count;
}

// A reference that cannot start here fails without a call; a watched one
// goes through ParseNonterminal, any other is matched directly.
bool TOrderedChoiceParser::MatchCompiledNonterminal(const TItem& item, TAttempt& attempt) {
  if (FAbort != TAbort::None)
    return false;
  if (item.Rule < 0) {
    // ParseNonterminal reports the reference without a rule.
    SaveCompiledState(attempt);
    FPendingItem = &item;
    return ParseNonterminal(item.Text);
  }
  const TCompiledRule& target = FCompiled[item.Rule];
  if (!MayStart(target))
    return false;
  // A watched rule that only recognises text below it is called only where
  // it matches, and its call takes that match.
  if (target.Watched && target.Plain) {
    const int end = Recognise(item.Rule, FState->Position);
    if (end == 0)
      return false;
    FPlainMatch = {FGeneration, item.Rule, FState->Position, end};
  }
  const bool recognisesOnly = FRecognisesOnly[item.Rule] != 0;
  if (!recognisesOnly)
    SaveCompiledState(attempt);
  if (target.Watched) {
    FPendingItem = &item;
    return ParseNonterminal(item.Text);
  }
  if (!recognisesOnly) {
    // Unless a nonterminal of this alternative changed it, the state is the
    // one saved at this call's start, which the rule call may then share.
    if (attempt.Progress != nullptr && !attempt.Progress->Dirty)
      FCallerSave = attempt.SavedDepth;
    return MatchLevel(item.Rule);
  }
  const int end = Recognise(item.Rule, FState->Position);
  if (end != 0)
    FState->SetPosition(end);
  return end != 0;
}

// Saves the state before a nonterminal that may change it, filling first a
// snapshot still pending: up to here the state is the snapshot's.
void TOrderedChoiceParser::SaveCompiledState(TAttempt& attempt) {
  if (attempt.Progress != nullptr && attempt.Progress->SnapshotPending) {
    PrefixState(attempt.Depth).Assign(*FState);
    attempt.Progress->SnapshotPending = false;
  }
  SaveState(attempt);
}

// A rule whose match depends on the position alone moves only the position.
bool TOrderedChoiceParser::MatchPlainRule(int rule) {
  const int position = FState->Position;
  const TCompiledRule& compiled = FCompiled[rule];
  int end = -1;
  if (FPlainMatch.Rule == rule && FPlainMatch.Position == position)
    end = FPlainMatch.End;
  else if (compiled.Direct != nullptr)
    end = compiled.Direct(FText, position);
  if (end < 0) {
    const TMemoEntry& entry = FMemo[MemoSlot(rule, position)];
    const bool known =
        entry.Generation == FGeneration && entry.Rule == rule && entry.Position == position;
    end = known ? entry.End : RecogniseRule<false>(compiled, position);
  }
  if (end != 0)
    FState->SetPosition(end);
  return end != 0;
}

// Matches a recognise-only rule one nesting level down, by the subclass's
// recogniser when it has one that decides. Its result at a position is
// remembered for the rest of the parse, as MatchRemembered does, unless the
// rule costs less to match again; matching it needs no state.
int TOrderedChoiceParser::Recognise(int rule, int position) {
  const TCompiledRule& compiled = FCompiled[rule];
  if (compiled.Direct != nullptr) {
    const int end = compiled.Direct(FText, position);
    if (end >= 0)
      return end;
  }
  TMemoEntry* entry = nullptr;
  if (compiled.Remembered) {
    entry = &FMemo[MemoSlot(rule, position)];
    if (entry->Generation == FGeneration && entry->Rule == rule && entry->Position == position)
      return entry->End;
  }
  if (!EnterLevel())
    return 0;
  int end = 0;
  try {
    if (compiled.PassesOn)
      end = RecogniseStep<false>(compiled.Steps[0], position);
    else if (compiled.TerminalsOnly)
      end = RecogniseRule<true>(compiled, position);
    else
      end = RecogniseRule<false>(compiled, position);
  } catch (...) {
    Abort(TAbort::Error, std::current_exception());
  }
  --FDepth;
  if (FAbort != TAbort::None)
    return 0;
  if (entry != nullptr)
    *entry = {FGeneration, rule, position, end};
  return end;
}

// MatchCompiledRule for a rule that never touches the state: the same
// alternatives are tried and skipped, with positions only. `TerminalsOnly`:
// the rule's items are all literals and character classes.
template <bool TerminalsOnly>
int TOrderedChoiceParser::RecogniseRule(const TCompiledRule& compiled, int position) {
  TFailures failures;
  int after[MaxResumeItems];
  // The end of alternative k's match; 0 with its failure noted, or -1 when
  // the parse was aborted.
  const int result =
      FirstCandidate(compiled, CandidateKey(position), failures, [&](std::uint32_t k) {
        std::size_t i = failures.Reusable(compiled.SharedItems.data(), compiled.Alternatives.size(),
                                          compiled.ResumeLimit.data(), k);
        int end = i > 0 ? after[i - 1] : position;
        const TStep* steps = compiled.Steps.data() + compiled.StepFrom[k];
        const std::size_t count = compiled.StepFrom[k + 1] - compiled.StepFrom[k];
        const std::size_t limit = compiled.ResumeLimit[k];
        for (; i < count; ++i) {
          end = RecogniseStep<TerminalsOnly>(steps[i], end);
          if (end == 0)
            break;
          if (i < limit)
            after[i] = end;
        }
        if (i == count)
          return end;
        if (FAbort != TAbort::None)
          return -1;
        failures.Add(compiled.FailsAlike.data() + compiled.StepFrom[k], k, i);
        return 0;
      });
  return std::max(result, 0);
}

// The end of one item's match at `position`, or 0. `Terminal`: the item is
// known to be a literal or a character class.
template <bool Terminal>
int TOrderedChoiceParser::RecogniseStep(const TStep& step, int position) {
  const std::size_t start = static_cast<std::size_t>(position) - 1;
  const std::size_t size = FText.size();
  const auto* text = reinterpret_cast<const unsigned char*>(FText.data());
  if (step.Kind == TItemKind::Literal) {
    if (start + step.Length > size)
      return 0;
    for (std::size_t i = 0; i < step.Length; ++i) {
      if (LowCaseChar(static_cast<char>(text[start + i])) != step.Literal[i])
        return 0;
    }
    const int end = position + static_cast<int>(step.Length);
    return AcceptLiteral(std::string_view(step.Literal, step.Length), end) ? end : 0;
  }
  if (Terminal || step.Kind == TItemKind::CharClass) {
    if (step.ClassFailed) {
      Abort(TAbort::Error, step.Item->ClassError);
      return 0;
    }
    const std::size_t end =
        step.Single ? start + static_cast<std::size_t>(start < size && step.Table[text[start]] != 0)
                    : RunEnd(step.Table, text, start, size);
    return end > start ? static_cast<int>(end) + 1 : 0;
  }
  if (!step.AnyStart && (start >= size || step.Table[text[start]] == 0))
    return 0;
  return Recognise(step.Rule, position);
}

}  // namespace migwizard
