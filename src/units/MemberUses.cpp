#include "units/MemberUses.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/FollowUpCategories.h"
#include "forms/CodeMemberRules.h"
#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"
#include "units/UnitCode.h"

namespace migwizard {

namespace {

const char* const TextRenameHere =
    "%s.%s: the forms rename %s to %s; rename it here too (--rename-properties-in-code does)";
const char* const TextDropped = "%s.%s: %s has no %s (the forms drop it); rework this code";
const char* const TextUnknownReceiver =
    "%s.%s: the class of %s is not known here; if it is converted, %s is renamed or dropped";
const char* const TextConnectionSet =
    "%s.%s is set in code; set the connection's properties instead";
const char* const TextParamsSet =
    "%s.Params.Values[...] sets a BDE connection parameter; set the connection's properties "
    "instead";
const char* const TextAmbiguousWith =
    "%s in a with statement: more than one object may own it; check it by hand";

// What a receiver is: its classes when the unit tells them (an old class
// with its new one, once per old class it is declared with).
struct TReceiver {
  enum class TKind { Unknown, NotConverted, Converted };
  TKind Kind = TKind::Unknown;
  std::vector<std::pair<std::string, std::string>> Classes;
  std::string Shown;
};

// A with statement whose body the scan is in.
struct TWithScope {
  std::vector<TReceiver> Targets;
  int Depth = 0;       // the block depth before its body
  bool Block = false;  // its body is a begin ... end block
};

bool IsCode(const std::vector<TUnitToken>& tokens, std::size_t i, int code) {
  return i < tokens.size() && tokens[i].Code == code;
}

bool IsOneOfWords(const TUnitToken& token, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (IsWord(token, word))
      return true;
  }
  return false;
}

// The words of a statement's structure the scan follows.
enum class TBlockWord {
  None,
  Opens,          // begin, case, try, asm: a block that "end" closes
  EndsStatement,  // until, except, finally
  With,
};

// The words a token may be, each found by its first letter: no two begin
// with the same one.
constexpr std::pair<std::string_view, TBlockWord> BlockWords[] = {
    {"begin", TBlockWord::Opens},
    {"case", TBlockWord::Opens},
    {"try", TBlockWord::Opens},
    {"asm", TBlockWord::Opens},
    {"until", TBlockWord::EndsStatement},
    {"except", TBlockWord::EndsStatement},
    {"finally", TBlockWord::EndsStatement},
    {"with", TBlockWord::With},
};

// A letter's place in the alphabet, the same for both cases (other bytes
// land somewhere too; the comparison rules them out).
constexpr std::size_t LetterSlot(char c) {
  return static_cast<unsigned char>(c) & 0x1F;
}

// The block word a token is: one look at its first letter picks the only
// word it may be, and one comparison tells.
TBlockWord BlockWordOf(const TUnitToken& token) {
  static constexpr auto WordOfLetter = [] {
    std::array<int, 32> slots{};
    slots.fill(-1);
    for (std::size_t i = 0; i < std::size(BlockWords); ++i)
      slots[LetterSlot(BlockWords[i].first[0])] = static_cast<int>(i);
    return slots;
  }();
  if (token.Code != TokenIdent)
    return TBlockWord::None;
  const int entry = WordOfLetter[LetterSlot(token.Text[0])];
  if (entry < 0 || !SameText(token.Text, BlockWords[entry].first))
    return TBlockWord::None;
  return BlockWords[entry].second;
}

// The properties that name a BDE connection: set in code, they say where
// the data comes from, which the converted objects take from a connection.
bool IsConnectionProperty(std::string_view member) {
  for (std::string_view name : {"DatabaseName", "AliasName", "DriverName", "SessionName"}) {
    if (SameText(member, name))
      return true;
  }
  return false;
}

bool IsDatabaseReceiver(const TReceiver& receiver) {
  return std::any_of(receiver.Classes.begin(), receiver.Classes.end(), [](const auto& classes) {
    return SameText(classes.first, "TDatabase") || SameText(classes.first, "TIBDatabase");
  });
}

bool SameRule(const TCodeMemberRule& a, const TCodeMemberRule& b) {
  return a.Action == b.Action && SameText(a.NewName, b.NewName);
}

class TMemberScan {
 public:
  TMemberScan(const TUnitCode& code, const TTypeLookup& findType,
              const TMemberCandidates& candidates, bool rename)
      : FTokens(code.Tokens()),
        FNames(code.Names()),
        FFindType(findType),
        FCandidates(candidates),
        FRename(rename) {}

  TMemberPlan Run();

 private:
  std::size_t Take(std::size_t i);
  std::size_t SkipUses(std::size_t i) const;
  std::size_t TakeWith(std::size_t i);
  void TrackBlocks(const TUnitToken& token, TBlockWord word);
  void PopScopes(bool blockEnd);
  void TakeMemberUse(std::size_t period);
  void TakeBareName(std::size_t i);
  void Decide(const TReceiver& receiver, const TUnitToken& member, bool assigned);
  bool RuleFor(const TReceiver& receiver, const TUnitToken& member, bool assigned,
               TCodeMemberRule& rule) const;
  TReceiver ResolveName(std::string_view name) const;
  TReceiver ResolveBefore(std::size_t i) const;
  TReceiver ResolveTarget(std::size_t from, std::size_t to) const;
  TReceiver ConvertedType(std::string_view type) const;
  bool IsCandidate(std::string_view member);
  bool Assigned(std::size_t i) const {
    return IsCode(FTokens, i + 1, SymbolColon) && IsCode(FTokens, i + 2, SymbolEquals);
  }
  void Note(std::size_t at, std::string reason, std::string rule = {}, std::string category = {}) {
    FPlan.Notes.push_back(
        {FTokens[at].At, std::move(reason), std::move(rule), std::move(category)});
  }

  const std::vector<TUnitToken>& FTokens;
  const TDeclaredNames& FNames;
  const TTypeLookup& FFindType;
  const TMemberCandidates& FCandidates;
  bool FRename;
  std::vector<TWithScope> FScopes;
  int FDepth = 0;
  std::size_t FCurrent = 0;
  // The answers of the shared candidate list for the members this unit
  // names (views of its text): a unit asks of the same few members again
  // and again, and the shared list is locked for every question.
  std::unordered_map<std::string_view, bool, TCaseBlindHash, TCaseBlindEqual> FCandidateOf;
  TMemberPlan FPlan;
};

TMemberPlan TMemberScan::Run() {
  for (std::size_t i = 0; i < FTokens.size(); i = Take(i) + 1) {
  }
  return std::move(FPlan);
}

// Takes the token at `i`; returns the last token it took.
std::size_t TMemberScan::Take(std::size_t i) {
  FCurrent = i;
  const TUnitToken& token = FTokens[i];
  if (token.Code == KeywordUses)
    return SkipUses(i);
  const TBlockWord word = BlockWordOf(token);
  if (word == TBlockWord::With)
    return TakeWith(i);
  TrackBlocks(token, word);
  if (token.Code == SymbolPeriod && i > 0 && IsCode(FTokens, i + 1, TokenIdent))
    TakeMemberUse(i);
  else if (token.Code == TokenIdent && !FScopes.empty() && !IsCode(FTokens, i - 1, SymbolPeriod))
    TakeBareName(i);
  return i;
}

std::size_t TMemberScan::SkipUses(std::size_t i) const {
  while (i + 1 < FTokens.size() && FTokens[i].Code != SymbolSemicolon)
    ++i;
  return i;
}

// The block depth (begin, case, try and asm open a block that "end" closes)
// and the with statements it ends.
void TMemberScan::TrackBlocks(const TUnitToken& token, TBlockWord word) {
  if (word == TBlockWord::Opens) {
    ++FDepth;
  } else if (token.Code == KeywordEnd) {
    PopScopes(false);
    if (FDepth > 0)
      --FDepth;
    PopScopes(true);
  } else if (token.Code == SymbolSemicolon || word == TBlockWord::EndsStatement) {
    PopScopes(false);
  }
}

// Ends the with statements whose body ends here: a statement at its own
// depth, or (`blockEnd`) a block whose "end" brought the depth back.
void TMemberScan::PopScopes(bool blockEnd) {
  while (!FScopes.empty() && FScopes.back().Block == blockEnd && FScopes.back().Depth >= FDepth)
    FScopes.pop_back();
}

// "with A, B do": resolves the targets and opens the statement's scope;
// returns the index of "do".
std::size_t TMemberScan::TakeWith(std::size_t i) {
  TWithScope scope;
  scope.Depth = FDepth;
  int parens = 0;
  std::size_t from = i + 1;
  std::size_t j = from;
  for (; j < FTokens.size() && FTokens[j].Code != SymbolSemicolon; ++j) {
    const int code = FTokens[j].Code;
    parens += code == SymbolLeftParen || code == SymbolLeftBracket;
    parens -= code == SymbolRightParen || code == SymbolRightBracket;
    const bool atDo = parens == 0 && IsWord(FTokens[j], "do");
    if (parens == 0 && (code == SymbolComma || atDo)) {
      scope.Targets.push_back(ResolveTarget(from, j));
      from = j + 1;
    }
    if (atDo)
      break;
  }
  if (j >= FTokens.size() || FTokens[j].Code == SymbolSemicolon)
    return j > i ? j - 1 : i;
  scope.Block = j + 1 < FTokens.size() && IsWord(FTokens[j + 1], "begin");
  FScopes.push_back(std::move(scope));
  return j;
}

void TMemberScan::TakeMemberUse(std::size_t period) {
  const std::size_t before = period - 1;
  const int code = FTokens[before].Code;
  if (code != TokenIdent && code != SymbolRightParen && code != SymbolRightBracket)
    return;
  const TReceiver receiver = ResolveBefore(before);
  Decide(receiver, FTokens[period + 1], Assigned(period + 1));
  // Database1.Params.Values['USER NAME'] := ...
  if (receiver.Kind == TReceiver::TKind::Converted && IsDatabaseReceiver(receiver) &&
      IsWord(FTokens[period + 1], "Params") && IsCode(FTokens, period + 2, SymbolPeriod) &&
      IsCode(FTokens, period + 3, TokenIdent) && IsWord(FTokens[period + 3], "Values"))
    Note(FCurrent, FormatText(TextParamsSet, {receiver.Shown}), {}, CategoryConnection);
}

// A name in a with statement's body that no "." qualifies: the member of a
// target when the statement leaves no doubt which.
void TMemberScan::TakeBareName(std::size_t i) {
  const TUnitToken& name = FTokens[i];
  if (IsOneOfWords(name, {"Result", "Self"}))
    return;
  std::vector<const TReceiver*> targets;
  for (const TWithScope& scope : FScopes) {
    for (const TReceiver& target : scope.Targets)
      targets.push_back(&target);
  }
  const bool declared = !FNames.TypesOf(name.Text).empty();
  if (targets.size() == 1 && !declared) {
    Decide(*targets.front(), name, Assigned(i));
    return;
  }
  bool renamedOrDropped = IsCandidate(name.Text);
  TCodeMemberRule rule;
  for (const TReceiver* target : targets) {
    if (RuleFor(*target, name, false, rule) && rule.Action != TCodeMemberAction::Keep)
      renamedOrDropped = true;
  }
  if (renamedOrDropped)
    Note(i, FormatText(TextAmbiguousWith, {std::string(name.Text)}));
}

void TMemberScan::Decide(const TReceiver& receiver, const TUnitToken& member, bool assigned) {
  if (receiver.Kind == TReceiver::TKind::NotConverted)
    return;
  TCodeMemberRule rule;
  if (!RuleFor(receiver, member, assigned, rule)) {
    if (IsCandidate(member.Text)) {
      const std::string name(member.Text);
      Note(FCurrent, FormatText(TextUnknownReceiver, {receiver.Shown, name, receiver.Shown, name}));
    }
    return;
  }
  if (rule.Action == TCodeMemberAction::Keep)
    return;
  const std::string& shown = receiver.Shown;
  const std::string name(member.Text);
  switch (rule.Action) {
    case TCodeMemberAction::Keep:
      return;
    case TCodeMemberAction::Rename:
      if (FRename)
        FPlan.Renames.push_back({member.At, shown, name, rule.NewName, rule.Rule});
      else
        Note(FCurrent, FormatText(TextRenameHere, {shown, name, name, rule.NewName}), rule.Rule);
      return;
    case TCodeMemberAction::Drop:
      if (assigned && IsConnectionProperty(name)) {
        Note(FCurrent, FormatText(TextConnectionSet, {shown, name}), rule.Rule, CategoryConnection);
        return;
      }
      Note(FCurrent, FormatText(TextDropped, {shown, name, receiver.Classes.front().second, name}),
           rule.Rule);
      return;
  }
}

// The rule for a member of a converted receiver; false when the receiver's
// class is not known or its old classes disagree about the member.
bool TMemberScan::RuleFor(const TReceiver& receiver, const TUnitToken& member, bool assigned,
                          TCodeMemberRule& rule) const {
  if (receiver.Kind != TReceiver::TKind::Converted)
    return false;
  bool first = true;
  for (const auto& [oldClass, newClass] : receiver.Classes) {
    TCodeMemberRule next =
        CodeMemberRule(FCandidates.ClassRules(), oldClass, newClass, member.Text, assigned);
    if (!first && !SameRule(rule, next))
      return false;
    rule = std::move(next);
    first = false;
  }
  return true;
}

// A member that the rules of some old class rename or drop, whatever is
// assigned to it.
bool TMemberScan::IsCandidate(std::string_view member) {
  const auto known = FCandidateOf.find(member);
  if (known != FCandidateOf.end())
    return known->second;
  const bool candidate = FCandidates.IsCandidate(member);
  FCandidateOf.emplace(member, candidate);
  return candidate;
}

TReceiver TMemberScan::ResolveName(std::string_view name) const {
  TReceiver receiver;
  receiver.Shown = std::string(name);
  const std::vector<std::string>& types = FNames.TypesOf(name);
  if (types.empty())
    return receiver;
  bool other = false;
  std::string newType;
  for (const std::string& type : types) {
    if (!type.empty() && FFindType(type, newType))
      receiver.Classes.emplace_back(type, newType);
    else
      other = true;
  }
  if (receiver.Classes.empty())
    receiver.Kind = TReceiver::TKind::NotConverted;
  else if (!other)
    receiver.Kind = TReceiver::TKind::Converted;
  else
    receiver.Classes.clear();
  return receiver;
}

// A receiver that ends at token `i`: a name, a call or type cast
// ("TQuery(Sender)", "FindQuery(1)"), or an indexed value.
TReceiver TMemberScan::ResolveBefore(std::size_t i) const {
  const TUnitToken& token = FTokens[i];
  if (token.Code == TokenIdent)
    return IsWord(token, "Self") ? TReceiver{{}, {}, std::string(token.Text)}
                                 : ResolveName(token.Text);
  std::size_t open = std::string::npos;
  int depth = 0;
  const int close = token.Code;
  const int opener = close == SymbolRightParen ? SymbolLeftParen : SymbolLeftBracket;
  for (std::size_t j = i + 1; j-- > 0;) {
    depth += FTokens[j].Code == close;
    if (FTokens[j].Code == opener && --depth == 0) {
      open = j;
      break;
    }
  }
  if (open == std::string::npos || open == 0 || FTokens[open - 1].Code != TokenIdent)
    return TReceiver{};
  const std::string_view callee = FTokens[open - 1].Text;
  if (close == SymbolRightParen) {
    TReceiver cast = ConvertedType(callee);
    if (cast.Kind == TReceiver::TKind::Converted)
      return cast;
    return ResolveName(callee);
  }
  return TReceiver{{}, {}, std::string(callee)};
}

// A with statement's target: a name, a dotted name, a constructor call or
// a type cast of a converted class, or a call.
TReceiver TMemberScan::ResolveTarget(std::size_t from, std::size_t to) const {
  if (from >= to)
    return TReceiver{};
  std::string shown;
  for (std::size_t i = from; i < to; ++i)
    shown += FTokens[i].Text;
  TReceiver target;
  const bool leadingType =
      FTokens[from].Code == TokenIdent && to - from > 1 &&
      (IsCode(FTokens, from + 1, SymbolPeriod) || IsCode(FTokens, from + 1, SymbolLeftParen));
  if (leadingType)
    target = ConvertedType(FTokens[from].Text);
  if (target.Kind != TReceiver::TKind::Converted) {
    const int last = FTokens[to - 1].Code;
    if (last == TokenIdent || last == SymbolRightParen || last == SymbolRightBracket)
      target = ResolveBefore(to - 1);
  }
  target.Shown = shown;
  return target;
}

TReceiver TMemberScan::ConvertedType(std::string_view type) const {
  TReceiver receiver;
  receiver.Shown = std::string(type);
  std::string newType;
  if (FFindType(std::string(type), newType)) {
    receiver.Kind = TReceiver::TKind::Converted;
    receiver.Classes.emplace_back(std::string(type), newType);
  }
  return receiver;
}

}  // namespace

TMemberCandidates::TMemberCandidates(TTypeLookup findType, std::vector<std::string> oldTypes,
                                     const TFormClassRules& classes)
    : FClasses(classes), FFindType(std::move(findType)), FOldTypes(std::move(oldTypes)) {}

bool TMemberCandidates::IsCandidate(std::string_view member) const {
  {
    const std::shared_lock<std::shared_mutex> read(FMutex);
    if (const auto known = FKnown.find(member); known != FKnown.end())
      return known->second;
  }
  bool candidate = false;
  std::string newType;
  for (const std::string& oldType : FOldTypes) {
    if (FFindType(oldType, newType) &&
        CodeMemberRule(FClasses, oldType, newType, member, false).Action !=
            TCodeMemberAction::Keep) {
      candidate = true;
      break;
    }
  }
  const std::unique_lock<std::shared_mutex> write(FMutex);
  FKnown.emplace(std::string(member), candidate);
  return candidate;
}

TMemberPlan PlanMemberUses(const TUnitCode& code, const TTypeLookup& findType,
                           const TMemberCandidates& candidates, bool rename) {
  return TMemberScan(code, findType, candidates, rename).Run();
}

}  // namespace migwizard
