// TOrderedChoiceParser: a small grammar engine whose grammar is given at run
// time as text rules, one string per nonterminal, and TParseState, the parse
// state that every alternative saves and restores.
//
// The name says how it chooses: a nonterminal's alternatives are tried in a
// fixed order and the first that matches wins, backtracking over the ones
// that fail (the ordered choice of a parsing expression grammar). It does not
// predict an alternative from the next character as an LL(1) parser does;
// the compiled matcher only skips alternatives that cannot match there.
//
// Rule notation: "<name>-alt|alt|...". Inside an alternative "<name>" refers
// to a nonterminal, "<*name>" to a built-in character class, and every other
// character is a literal matched without regard to case. "\60" stands for the
// character with code 60, "\x" for the character x. An empty alternative
// makes the nonterminal nullable.
//
// Before the first parse the rules are prepared once: nullable nonterminals
// are expanded into their users, and each nonterminal's alternatives are
// ordered (literal-led first, then class-led, then nonterminal-led, each
// group descending by text). Matching is ordered-choice recursive descent
// with backtracking: the first alternative that matches wins, and a matched
// nonterminal is never re-entered to try its other alternatives.
//
// Subclasses observe the parse through the virtual operations and keep what
// they collect in their own TParseState subclass, so that backtracking
// undoes it.
//
// Two matchers run the prepared rules with the same results. The reference
// matcher (the default) calls the virtual operations for every nonterminal
// and character class it tries. The compiled matcher knows per rule and per
// alternative which characters can start a match and skips alternatives that
// cannot; it matches unwatched nonterminals, character classes and literals
// directly and calls ParseNonterminal only for watched nonterminals (see
// WatchesNonterminal), so a subclass that selects it acts on watched
// nonterminals only, and its ParseNonterminal matches what the rule matches.
// It calls a watched nonterminal whose rule holds only terminals and
// recognise-only nonterminals only where it matches, and an alternative that
// begins with items a failed one matched goes on after them when they match
// quietly (see MatchesQuietly), from the state they left.
//
// A subclass may also recognise a recognise-only nonterminal by hand (see
// DirectRecogniser); the compiled matcher then asks that first.
//
// Deep text (a string list of 100,000 lines) recurses once per element or two.
// A parse starts on the calling thread with a small depth allowance; when it
// goes deeper it is run again from the start on a helper thread with a very
// large stack, up to MaxDepth() levels. Past that, or past the helper's
// stack, the parse ends in EGrammarError instead of overflowing the stack.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grammar/LargeStack.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

namespace migwizard {

// A malformed rule, a reference to a nonterminal without a rule, or text
// nested too deeply to parse.
class EGrammarError : public Exception {
 public:
  using Exception::Exception;
};

// How many 8-bit character codes there are.
constexpr std::size_t CharCount = 256;
// A set of 8-bit character codes.
using TCharSet = std::bitset<CharCount>;

class TOrderedChoiceParser;

// The position of a parse, 1-based into the parser's text. Subclasses add
// their own fields and copy them in Assign.
class TParseState {
 public:
  explicit TParseState(TOrderedChoiceParser& parser) : Parser(parser) {}
  virtual ~TParseState() = default;
  TParseState(const TParseState&) = delete;
  TParseState& operator=(const TParseState&) = delete;

  // The factory that stands for this class (see TParseStateClass).
  static std::unique_ptr<TParseState> Create(TOrderedChoiceParser& parser);

  // Copies the position; a subclass copies its own fields after calling this.
  virtual void Assign(const TParseState& source) { Position = source.Position; }
  void SetPosition(int position) { Position = position; }

  int Position = 0;
  TOrderedChoiceParser& Parser;
};

// A parse-state class: creates a state of that class for the given parser.
using TParseStateClass = std::unique_ptr<TParseState> (*)(TOrderedChoiceParser&);

// Recognises one nonterminal at the 1-based `position` of `text` by hand:
// the position after its match, 0 when it does not match there, or -1 to
// leave this position to the nonterminal's rule.
using TDirectRecogniser = int (*)(std::string_view text, int position);

class TOrderedChoiceParser {
 public:
  // Creates the live state through `stateClass`, passing this parser.
  explicit TOrderedChoiceParser(TParseStateClass stateClass);
  virtual ~TOrderedChoiceParser();
  TOrderedChoiceParser(const TOrderedChoiceParser&) = delete;
  TOrderedChoiceParser& operator=(const TOrderedChoiceParser&) = delete;

  // Adds one rule; rules for a name already present (in any letter case)
  // append their alternatives. Throws EGrammarError "Cannot add rule. Invalid
  // rule format." for a rule without a name or with a trailing backslash.
  // Allowed only before the first parse (assertion failure otherwise).
  void AddRule(std::string_view rule);
  // Frees every nonterminal and its alternatives.
  void ClearRules();
  // Expands nullable nonterminals and orders the alternatives; Parse runs it
  // once before the first parse.
  void PrepareRules();
  bool Prepared() const { return FPrepared; }

  enum class TMatcher : std::uint8_t { Reference, Compiled };
  TMatcher Matcher() const { return FMatcher; }
  void SetMatcher(TMatcher matcher) { FMatcher = matcher; }

  // Matches the nonterminal `startSymbol` (e.g. "<object>") at the 1-based
  // `position` of `text`. On success `position` moves past the match (which
  // need not reach the end of the text); on failure it is left alone. The
  // text is neither copied nor kept: the caller keeps it alive during the call.
  bool Parse(std::string_view text, std::string_view startSymbol, int& position);

  // The built-in character classes: the set of a class name and whether the
  // class matches a single character (else the longest run of one or more).
  // Subclasses extend the table and pass other names on; an unknown name is
  // an assertion failure.
  virtual void GetCharClass(std::string_view name, TCharSet& set, bool& single) const;

  // The alternatives of one nonterminal separated by "; " (an empty one
  // written ""), and all nonterminals one per line as "<name>: alternatives"
  // in rule order. For tests and diagnostics.
  std::string DumpRule(std::string_view name) const;
  std::string DumpRules() const;

  // The deepest nesting of nonterminals a parse may reach before it ends in
  // EGrammarError (default DefaultMaxDepth).
  static constexpr int DefaultMaxDepth = 500000;
  int MaxDepth() const { return FMaxDepth; }
  void SetMaxDepth(int levels) { FMaxDepth = levels; }

 protected:
  // Matches a nonterminal by its name with brackets; throws EGrammarError
  // "Unknown nonterminal: <name>" when it has no rule. Overrides see every
  // nonterminal the parse tries and call the inherited one to match it.
  virtual bool ParseNonterminal(std::string_view name);
  // Matches a built-in character class at the current position. Like
  // literals, it may change nothing in the state but the position.
  virtual bool ParseCharClass(std::string_view name);
  // Hooks around one parse; EndParse may change the result.
  virtual void BeginParse() {}
  virtual void EndParse(bool& result) { (void)result; }
  // Called after a run of literal characters of an alternative has matched,
  // with the position after it; returning false fails the alternative. The
  // engine accepts every literal.
  virtual bool AcceptLiteral(std::string_view literal, int nextPosition);
  // Whether the subclass watches a nonterminal (acts when it is matched). A
  // nonterminal from which no watched one can be reached only recognises
  // text, so its result at a position is remembered for the rest of the parse
  // and not matched again. The engine watches every nonterminal, so nothing
  // is remembered unless a subclass names what it watches.
  virtual bool WatchesNonterminal(std::string_view name) const;
  // Whether matching a watched nonterminal again from the same state ends
  // the same way with no effect beyond the state: the subclass's hooks for it
  // change only what restoring a state puts back. The compiled matcher then
  // takes the state such a match left when a later alternative begins with
  // it, instead of matching it again. The engine says so of none.
  virtual bool MatchesQuietly(std::string_view name) const;
  // A hand-written recogniser for a nonterminal that only recognises text,
  // or null (the engine has none). It must reach exactly what ordered choice
  // over the nonterminal's prepared alternatives reaches, without the
  // virtual operations: only the compiled matcher uses it, so comparing both
  // matchers checks it.
  virtual TDirectRecogniser DirectRecogniser(std::string_view name) const;

  TParseState& State() const { return *FState; }
  // The text of the parse now running (valid only during Parse).
  std::string_view Text() const { return FText; }

  std::unique_ptr<TStringList> FRules;
  std::unique_ptr<TParseState> FState;
  TParseStateClass FStateClass;
  bool FPrepared = false;
  std::string_view FText;

 private:
  enum class TItemKind : std::uint8_t { Literal, CharClass, Nonterminal };
  // One piece of a compiled alternative: a run of literal characters, a
  // character class (its set, or the error its lookup raised) or a
  // nonterminal reference (its rule index, -1 when it has none).
  struct TItem {
    TItemKind Kind = TItemKind::Literal;
    std::string Text;
    int Rule = -1;
    bool Single = false;
    TCharSet Set;
    std::exception_ptr ClassError;
  };
  using TAlternative = std::vector<TItem>;
  // One entry per character code, nonzero for the characters of a set: a
  // set as the matcher tests it, one load per character.
  using TCharTable = std::array<std::uint8_t, CharCount>;
  // An item as the recogniser reads it: what matching it takes, side by side
  // (a class's table, or the characters a nonterminal can start with), with
  // the item itself for the rest.
  struct TStep {
    TItemKind Kind = TItemKind::Literal;
    bool Single = false;
    bool AnyStart = false;  // a nonterminal that may match empty or cannot be predicted
    bool ClassFailed = false;
    int Rule = -1;
    std::uint32_t Length = 0;
    const char* Literal = nullptr;
    const std::uint8_t* Table = nullptr;
    const TItem* Item = nullptr;
  };
  // What can start a match: the characters, whether the match may be empty,
  // and whether it cannot be predicted (a reference without a rule or a class
  // whose lookup failed). Only a match that can be neither is ever skipped.
  struct TStart {
    TCharSet First;
    bool Empty = false;
    bool Unknown = false;
  };
  struct TCompiledRule {
    std::string Name;
    std::vector<TAlternative> Alternatives;
    std::vector<TStart> AlternativeStarts;
    // The alternatives that can start at character c, in order, are
    // CandidateList[CandidateFrom[c]] up to CandidateList[CandidateFrom[c + 1]];
    // c = 256 stands for the end of the text.
    std::vector<std::uint32_t> CandidateList;
    std::vector<std::uint32_t> CandidateFrom;
    // The same as one bit per alternative, for a rule of at most
    // MaskedAlternatives alternatives (empty otherwise).
    std::vector<std::uint64_t> CandidateMasks;
    // [k * alternatives + j]: how many leading items alternatives k and j
    // have alike.
    std::vector<std::uint8_t> SharedItems;
    // [StepFrom[k] + i]: the later alternatives (of the first
    // MaskedAlternatives) that begin with the items of alternative k up to
    // and including item i, so that they fail where k failed at item i.
    std::vector<std::uint64_t> FailsAlike;
    // The items of alternative k as steps: Steps[StepFrom[k]] up to
    // Steps[StepFrom[k + 1]].
    std::vector<TStep> Steps;
    std::vector<std::uint32_t> StepFrom;
    // [k]: how many leading items alternative k shares at most with a later
    // one (capped at MaxResumeItems): how far its progress may be reused.
    std::vector<std::uint8_t> ResumeLimit;
    TStart Start;
    // Start.First as a table, or null when a match may start anywhere.
    const std::uint8_t* StartTable = nullptr;
    bool Watched = true;
    // Matching it again from the same state has no effect beyond the state.
    bool Quiet = false;
    // Its alternatives hold only terminals and recognise-only nonterminals,
    // so where it matches depends on the position alone.
    bool Plain = false;
    // Its result at a position is remembered for the rest of the parse. A
    // recognise-only rule that only passes another rule's match on, or that
    // holds terminals only, is matched again instead: that costs less than
    // remembering it.
    bool Remembered = true;
    bool PassesOn = false;
    // Its alternatives hold literals and character classes only.
    bool TerminalsOnly = false;
    // The subclass's recogniser for it, if any: a recognise-only rule's own,
    // or that of the rule a plain rule only passes on.
    TDirectRecogniser Direct = nullptr;
  };
  // How deep the parse now running may go, and what happens past it.
  struct TDepthLimit {
    int Levels = 0;
    std::uintptr_t StackBase = 0;
    std::size_t StackBytes = 0;
    bool RetryOnLargeStack = false;
  };
  // Why a parse stopped early; raised by Parse once the recursion unwound.
  enum class TAbort : std::uint8_t { None, NeedsLargeStack, TooDeep, Error };

  TStringList& Alternatives(int index) const;
  void ExpandNullable(int index);
  void SortAlternatives();
  void CompileRules();
  TAlternative CompileAlternative(const std::string& text) const;
  void ResolveClassSet(TItem& item) const;
  void FindRecognisers();
  bool ReachesWatched(int rule) const;
  void FindStarts();
  void FindCandidates(TCompiledRule& rule) const;
  TStart AlternativeStart(const TAlternative& alternative) const;
  void FindQuietRules();
  void FindRememberedRules();
  void FindSteps();
  bool QuietItem(const TItem& item) const;
  void FindSharedItems();
  static void FindFailsAlike(TCompiledRule& rule);
  const std::uint8_t* CharTable(const TCharSet& set);

  bool RunParse(std::string_view startSymbol, int position);
  bool RunOnLargeStack(std::string_view startSymbol, int position);
  void Abort(TAbort reason, std::exception_ptr error = nullptr);
  void RaiseAbort();
  bool EnterLevel();
  int ResolveRule(std::string_view name);
  // One call of a rule: where it started, its level, and whether the state
  // has been saved and the current alternative has reached a nonterminal.
  struct TProgress;
  struct TAttempt {
    int Start;
    int Depth;
    bool Saved;
    bool Touched;
    // The compiled matcher's progress of this call, if any.
    TProgress* Progress = nullptr;
    // The level whose saved state holds this call's start: its own, or its
    // caller's when that one saved the state just before the call.
    int SavedDepth = Depth;
  };
  bool MatchRule(int rule);
  bool MatchReferenceRule(int rule);
  // How many alternatives of a rule the compiled matcher skips by what an
  // earlier one failed at (one bit each); later ones are always tried.
  static constexpr std::size_t MaskedAlternatives = std::numeric_limits<std::uint64_t>::digits;
  // The progress of a compiled rule call that a later alternative sharing
  // leading items with the failed one resumes from (OrderedChoiceCompiledMatcher.cpp).
  static constexpr std::size_t MaxResumeItems = 8;
  struct TProgress {
    int After[MaxResumeItems];  // the position after each leading item matched
    int Snapshot = -1;          // the item after which PrefixState holds the state; -1: none
    bool Dirty = false;         // the state differs from the rule's start beyond the position
    bool DirtySinceSnapshot = false;
    // PrefixState is yet to be filled: until a nonterminal changes the
    // state, the state is the snapshot's but for the position.
    bool SnapshotPending = false;
  };
  bool MatchCompiledRule(int rule, int callerSave);
  std::size_t MatchCompiledAlternative(const TCompiledRule& compiled, std::size_t k,
                                       std::size_t from, TAttempt& attempt, TProgress& progress);
  std::size_t ResumeAt(std::size_t shared, TAttempt& attempt, TProgress& progress);
  void RestoreStart(const TAttempt& attempt, TProgress& progress);
  bool MatchCompiledNonterminal(const TItem& item, TAttempt& attempt);
  void SaveCompiledState(TAttempt& attempt);
  // The compiled matching of recognise-only rules, which change nothing but
  // the position: the end of the match at `position`, or 0 when there is none.
  int Recognise(int rule, int position);
  template <bool TerminalsOnly>
  int RecogniseRule(const TCompiledRule& compiled, int position);
  bool MatchPlainRule(int rule);
  template <bool Terminal>
  int RecogniseStep(const TStep& step, int position);
  bool MayStart(const TCompiledRule& rule) const;
  std::size_t CandidateKey(int position) const;
  void SaveState(TAttempt& attempt);
  bool Backtrack(const TAttempt& attempt);
  bool MatchLevel(int rule);
  bool MatchRemembered(int rule);
  bool MatchAlternative(TAlternative& alternative, TAttempt& attempt);
  bool MatchLiteral(const std::string& literal);
  const TItem* ResolveCharClass(std::string_view name, TItem& scratch);
  // The state saved at the start of the rule call at `depth`, and the one
  // after the items of that call's snapshot, made on first use.
  TParseState& SavedState(int depth) {
    return static_cast<std::size_t>(depth) < FSavedStates.size()
               ? *FSavedStates[static_cast<std::size_t>(depth)]
               : StateAt(FSavedStates, depth);
  }
  TParseState& PrefixState(int depth) {
    return static_cast<std::size_t>(depth) < FPrefixStates.size()
               ? *FPrefixStates[static_cast<std::size_t>(depth)]
               : StateAt(FPrefixStates, depth);
  }
  TParseState& StateAt(std::vector<std::unique_ptr<TParseState>>& states, int depth);

  std::vector<TCompiledRule> FCompiled;
  // The distinct sets of the steps as tables; the steps point into them.
  std::vector<TCharSet> FTableSets;
  std::vector<std::unique_ptr<TCharTable>> FTables;
  std::vector<std::unique_ptr<TParseState>> FSavedStates;
  std::vector<std::unique_ptr<TParseState>> FPrefixStates;
  TMatcher FMatcher = TMatcher::Reference;
  int FMaxDepth = DefaultMaxDepth;
  int FDepth = 0;
  TDepthLimit FLimit;
  TAbort FAbort = TAbort::None;
  std::exception_ptr FAbortError;
  // The reference the driver is about to hand to a virtual operation, so the
  // inherited operation can use its compiled form without a lookup.
  const TItem* FPendingItem = nullptr;
  // Results of recognise-only nonterminals in the parse now running: a
  // direct-mapped cache keyed by rule and position, valid for one generation.
  struct TMemoEntry {
    unsigned Generation = 0;
    int Rule = -1;
    int Position = 0;
    int End = 0;  // 0 when the nonterminal did not match there
  };
  std::size_t MemoSlot(int rule, int position) const {
    return (static_cast<std::size_t>(rule) * 0x9E3779B1u + static_cast<std::size_t>(position)) &
           (FMemo.size() - 1);
  }
  // Per rule: nonzero when it only recognises text (a byte each, read on
  // every nonterminal call).
  std::vector<std::uint8_t> FRecognisesOnly;
  std::vector<TMemoEntry> FMemo;
  unsigned FGeneration = 0;
  // The level of a compiled rule call whose saved state equals the state
  // but for the position, handed to the rule call it makes next (-1: none).
  int FCallerSave = -1;
  // The match of the watched plain rule the compiled matcher just found,
  // handed on to its call through ParseNonterminal (Rule -1: none).
  TMemoEntry FPlainMatch;
};

// Goes one nesting level down, or ends the parse when that is too deep.
inline bool TOrderedChoiceParser::EnterLevel() {
  const std::size_t used = FLimit.StackBase - CurrentStackAddress();
  if (FDepth < FLimit.Levels && used <= FLimit.StackBytes) {
    ++FDepth;
    return true;
  }
  Abort(FLimit.RetryOnLargeStack ? TAbort::NeedsLargeStack : TAbort::TooDeep);
  return false;
}

}  // namespace migwizard
