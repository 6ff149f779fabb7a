/*
 * Collects grammar rules as text and prepares them before the first parse. Each rule is a
 * lowercased name in angle brackets followed by "|"-separated alternatives. PrepareRules then
 * rewrites the rule texts: it expands nullable nonterminals into their uses and sorts the
 * alternatives. Next it compiles each alternative into literal, class and nonterminal items, and
 * derives from these the per-rule facts that the matchers read: watched and recognise-only flags,
 * start sets and candidate lists, quiet and plain flags, remembered results, shared prefixes and
 * flat steps. Each preparation step reads what earlier ones produced. The built-in character
 * classes are looked up by exact name.
 */
#include "grammar/OrderedChoiceParser.h"

#include <algorithm>

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextInvalidRule = "Cannot add rule. Invalid rule format.";
// Stands for a nullable nonterminal while its uses are expanded.
constexpr std::string_view Marker = "<__Spec>";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The index of the ">" that closes a well-formed reference beginning at `k`,
// or npos: "<" followed by a character other than "<" and ">", and a ">"
// before any further "<" and before the end.
std::size_t ReferenceEnd(std::string_view text, std::size_t k) {
  // A reference needs at least "<", one name character and ">". For example, "<a>" at 0 gives 2,
  // while "<>" and "<a<b>" give npos and stay literal text.
  if (k + 1 >= text.size() || text[k] != '<')
    return std::string_view::npos;
  if (text[k + 1] == '<' || text[k + 1] == '>')
    return std::string_view::npos;
  for (std::size_t j = k + 2; j < text.size(); ++j) {
    if (text[j] == '>')
      return j;
    if (text[j] == '<')
      break;
  }
  return std::string_view::npos;
}

// 0 for a literal-led alternative, 1 for a class-led one, 2 for one that
// begins with a nonterminal reference.
int Category(std::string_view alternative) {
  if (ReferenceEnd(alternative, 0) == std::string_view::npos)
    return 0;
  // Indexing [1] is in range here, because a well-formed reference spans at least three
  // characters.
  return alternative[1] == '*' ? 1 : 2;
}

// The index of the ">" that ends a rule's name, or npos: the first ">" from
// the second character on; one in the last character counts only in a rule
// of two characters.
std::size_t NameEnd(std::string_view rule) {
  for (std::size_t i = 1; i < rule.size(); ++i) {
    // For example, "<a>=x" gives 2. "<a>" alone gives npos, so AddRule rejects it. "<>" gives 1
    // and makes a rule with no alternatives.
    if (rule[i] == '>' && (i + 1 < rule.size() || rule.size() == 2))
      return i;
  }
  return std::string_view::npos;
}

// Translates the escape at `i` (a backslash) onto `out`; returns the index
// after it.
std::size_t TranslateEscape(std::string_view rule, std::size_t i, std::string& out) {
  // A backslash as the last character cannot be translated.
  if (i + 1 >= rule.size())
    throw EGrammarError(TextInvalidRule);
  // A non-digit escape copies the next character as it is, so "\|" puts a "|" into the alternative
  // instead of splitting it.
  if (!IsDigit(rule[i + 1])) {
    out += rule[i + 1];
    return i + 2;
  }
  std::size_t end = i + 1;
  while (end < rule.size() && IsDigit(rule[end]))
    ++end;
  // A decimal code keeps only its low byte. For example, "\65" gives 'A' and "\300" gives 300 &
  // 255 = 44.
  const int code = StrToInt(rule.substr(i + 1, end - i - 1));
  out += static_cast<char>(code & 0xFF);
  return end;
}

// Replaces every occurrence of `from` (any letter case) by `to`.
std::string ReplaceAllText(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = FindText(text, from);
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    // Searching resumes after the inserted text, so a `to` that contains `from` is not replaced
    // again.
    at = FindText(text, from, at + to.size());
  }
  return text;
}

void AddUnlessPresent(std::vector<std::string>& list, const std::string& text) {
  for (const auto& entry : list) {
    if (SameText(entry, text))
      return;
  }
  list.push_back(text);
}

// Every text made of `text` by replacing each marker in turn by each of
// `choices`, in order, without repeats.
void ExpandMarkers(const std::string& text, const std::vector<std::string>& choices,
                   std::vector<std::string>& out) {
  const std::size_t at = FindText(text, Marker);
  if (at == std::string::npos) {
    AddUnlessPresent(out, text);
    return;
  }
  // Each marker is expanded on its own, so n markers give up to c^n texts. With choices {"p", ""},
  // "<a>x<a>" gives "pxp", "px", "xp" and "x", in that order.
  for (const auto& choice : choices) {
    ExpandMarkers(text.substr(0, at) + choice + text.substr(at + Marker.size()), choices, out);
  }
}

std::vector<std::string> Entries(const TStringList& list) {
  std::vector<std::string> result;
  for (int i = 0; i < list.Count(); ++i)
    result.push_back(list[i]);
  return result;
}

// Rewrites `list` with every use of `name` expanded by `choices`.
void ExpandUses(TStringList& list, std::string_view name, const std::vector<std::string>& choices) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) {
    // Uses are first turned into markers, so the name inside an inserted choice is left as text
    // and is not expanded again.
    ExpandMarkers(ReplaceAllText(list[i], name, Marker), choices, out);
  }
  list.Clear();
  // The list is rebuilt in expansion order, and an entry already present is not added twice.
  for (const auto& text : out) {
    std::string entry = ReplaceAllText(text, Marker, name);
    if (list.IndexOf(entry) < 0)
      list.Add(std::move(entry));
  }
}

struct TClassEntry {
  std::string_view Name;
  bool Single;
  TCharSet Set;
};

TCharSet CharRange(TCharSet set, unsigned char first, unsigned char last) {
  // The counter is unsigned rather than unsigned char, so that last = 255 ends the loop instead of
  // wrapping around.
  for (unsigned c = first; c <= last; ++c)
    set.set(c);
  return set;
}

std::vector<TClassEntry> MakeBuiltInClasses() {
  const TCharSet digits = CharRange({}, '0', '9');
  // The underscore counts as a letter here.
  const TCharSet letters = CharRange(CharRange(CharRange({}, 'A', 'Z'), 'a', 'z'), '_', '_');
  // Symbols are every byte except 0 and the single quote.
  TCharSet symbols = CharRange({}, 1, 255);
  symbols.reset('\'');
  const TCharSet hexs = CharRange(CharRange(digits, 'A', 'F'), 'a', 'f');
  // Entries marked true match exactly one character, and the others match a run of one or more.
  return {{"<*chars_or_digits>", false, letters | digits},
          {"<*symbols>", false, symbols},
          {"<*digits>", false, digits},
          {"<*char>", true, letters},
          {"<*symbol>", true, symbols},
          {"<*digit>", true, digits},
          {"<*hexs>", false, hexs}};
}

}  // namespace

// ---- Parse state ----------------------------------------------------------

std::unique_ptr<TParseState> TParseState::Create(TOrderedChoiceParser& parser) {
  return std::make_unique<TParseState>(parser);
}

// ---- Construction and rules -----------------------------------------------

TOrderedChoiceParser::TOrderedChoiceParser(TParseStateClass stateClass)
    : FRules(std::make_unique<TStringList>(true)), FStateClass(stateClass) {
  Assert(stateClass != nullptr, "A parser needs a parse-state class");
  // The state comes from the given class function, so its type is whatever that function builds.
  FState = FStateClass(*this);
}

TOrderedChoiceParser::~TOrderedChoiceParser() {
  ClearRules();
}

TStringList& TOrderedChoiceParser::Alternatives(int index) const {
  // AddRule stores each rule's alternatives list as the object at its index, and this cast relies
  // on that.
  return *static_cast<TStringList*>(FRules->Objects(index));
}

void TOrderedChoiceParser::AddRule(std::string_view rule) {
  Assert(!FPrepared, "Rules must all be added before the first parse");
  // Texts shorter than two characters are ignored without an error.
  if (rule.size() < 2)
    return;
  // The whole rule is lowercased, names and literals alike, which is why matching compares
  // LowCaseChar of the text against the literal.
  const std::string text = LowerCase(rule);
  const std::size_t close = NameEnd(text);
  if (close == std::string::npos)
    throw EGrammarError(TextInvalidRule);
  // The stored name keeps its brackets.
  const int index = FRules->AddObject(text.substr(0, close + 1), std::make_unique<TStringList>());
  TStringList& alternatives = Alternatives(index);
  // One character after the closing ">" is skipped. For example, in "<a>=x|y" the alternatives are
  // read from index 4 as "x" and "y".
  std::size_t i = close + 2;
  while (i < text.size()) {
    std::string alternative;
    while (i < text.size() && text[i] != '|') {
      if (text[i] == '\\') {
        i = TranslateEscape(text, i, alternative);
      } else {
        alternative += text[i++];
      }
    }
    alternatives.Add(std::move(alternative));
    // A trailing "|" adds an empty alternative, so "<a>=x|" gives "x" and "". A leading "|" also
    // yields "" through the inner loop, which stops at once.
    if (i < text.size() && ++i == text.size())
      alternatives.Add("");
  }
}

void TOrderedChoiceParser::ClearRules() {
  FRules->Clear();
  FCompiled.clear();
  FTableSets.clear();
  FTables.clear();
  FRecognisesOnly.clear();
  FPendingItem = nullptr;
}

// ---- Preparation ----------------------------------------------------------

void TOrderedChoiceParser::PrepareRules() {
  // The order matters. Expansion and sorting rewrite the texts that CompileRules reads.
  // FindRecognisers sets Watched and Direct. FindQuietRules needs those flags and sets Plain for
  // FindRememberedRules. FindSharedItems uses Quiet, and FindSteps needs the starts.
  for (int i = 0; i < FRules->Count(); ++i)
    ExpandNullable(i);
  SortAlternatives();
  CompileRules();
  FindRecognisers();
  FindStarts();
  FindQuietRules();
  FindRememberedRules();
  FindSharedItems();
  FindSteps();
  FPrepared = true;
}

void TOrderedChoiceParser::ExpandNullable(int index) {
  TStringList& own = Alternatives(index);
  // Only rules that have an empty alternative are expanded.
  if (own.IndexOf("") < 0)
    return;
  // The choices include the empty one, so each use of this rule is kept both with and without it.
  const std::vector<std::string> choices = Entries(own);
  const std::string name = (*FRules)[index];
  for (int m = 0; m < FRules->Count(); ++m) {
    if (m != index)
      ExpandUses(Alternatives(m), name, choices);
  }
  // The rule's own alternatives are expanded last, which covers references to itself.
  ExpandUses(own, name, choices);
  const int empty = own.IndexOf("");
  // The rule itself no longer matches empty; its uses carry that case instead.
  if (empty >= 0)
    own.Delete(empty);
}

void TOrderedChoiceParser::SortAlternatives() {
  for (int i = 0; i < FRules->Count(); ++i) {
    Alternatives(i).CustomSort([](const std::string& a, const std::string& b) {
      const int ca = Category(a);
      const int cb = Category(b);
      // Literal-led alternatives are tried first, then class-led ones, then nonterminal-led ones.
      // Within a category the order is descending, so "ab" is tried before "a".
      return ca != cb ? ca < cb : CompareText(a, b) > 0;
    });
  }
}

void TOrderedChoiceParser::CompileRules() {
  FCompiled.clear();
  for (int i = 0; i < FRules->Count(); ++i) {
    TCompiledRule rule;
    rule.Name = (*FRules)[i];
    const TStringList& alternatives = Alternatives(i);
    for (int k = 0; k < alternatives.Count(); ++k) {
      rule.Alternatives.push_back(CompileAlternative(alternatives[k]));
    }
    FCompiled.push_back(std::move(rule));
  }
}

TOrderedChoiceParser::TAlternative TOrderedChoiceParser::CompileAlternative(
    const std::string& text) const {
  TAlternative result;
  std::size_t k = 0;
  while (k < text.size()) {
    const std::size_t close = ReferenceEnd(text, k);
    if (close == std::string::npos) {
      // Text outside well-formed references gathers into a single literal item, including a lone
      // "<".
      if (result.empty() || result.back().Kind != TItemKind::Literal)
        result.emplace_back();
      result.back().Text += text[k++];
      continue;
    }
    TItem item;
    item.Text = text.substr(k, close - k + 1);
    item.Kind = item.Text[1] == '*' ? TItemKind::CharClass : TItemKind::Nonterminal;
    int index = -1;
    // Rule is set only when a rule of that name exists. Otherwise the reference is resolved by
    // name during the parse.
    if (item.Kind == TItemKind::Nonterminal && FRules->Find(item.Text, index))
      item.Rule = index;
    if (item.Kind == TItemKind::CharClass)
      ResolveClassSet(item);
    result.push_back(std::move(item));
    k = close + 1;
  }
  return result;
}

bool TOrderedChoiceParser::WatchesNonterminal(std::string_view name) const {
  (void)name;
  // By default every nonterminal is watched.
  return true;
}

bool TOrderedChoiceParser::MatchesQuietly(std::string_view name) const {
  (void)name;
  return false;
}

TDirectRecogniser TOrderedChoiceParser::DirectRecogniser(std::string_view name) const {
  (void)name;
  return nullptr;
}

bool TOrderedChoiceParser::QuietItem(const TItem& item) const {
  // Literals and classes are always quiet.
  return item.Kind != TItemKind::Nonterminal || (item.Rule >= 0 && FCompiled[item.Rule].Quiet);
}

// A recognise-only rule is quiet, a watched one when the subclass says so,
// and any other when everything it refers to is quiet; rules that refer to
// each other in a cycle stay quiet unless something in it is not.
void TOrderedChoiceParser::FindQuietRules() {
  for (std::size_t i = 0; i < FCompiled.size(); ++i) {
    TCompiledRule& rule = FCompiled[i];
    // Unwatched rules start out quiet and may lose that in the loop below. A rule is plain when
    // each nonterminal it refers to is recognise-only.
    rule.Quiet = FRecognisesOnly[i] || !rule.Watched || MatchesQuietly(rule.Name);
    rule.Plain = true;
    for (const auto& alternative : rule.Alternatives) {
      for (const auto& item : alternative) {
        if (item.Kind == TItemKind::Nonterminal && (item.Rule < 0 || !FRecognisesOnly[item.Rule]))
          rule.Plain = false;
      }
    }
  }
  // Quiet only changes from true to false, so the loop ends. A pass that turns no rule unquiet
  // stops it. Two unwatched rules that refer only to each other and to terminals both stay quiet.
  bool shrunk = true;
  while (shrunk) {
    shrunk = false;
    for (std::size_t i = 0; i < FCompiled.size(); ++i) {
      TCompiledRule& rule = FCompiled[i];
      if (!rule.Quiet || rule.Watched || FRecognisesOnly[i])
        continue;
      for (const auto& alternative : rule.Alternatives) {
        for (const auto& item : alternative)
          rule.Quiet = rule.Quiet && QuietItem(item);
      }
      shrunk = shrunk || !rule.Quiet;
    }
  }
}

void TOrderedChoiceParser::FindRememberedRules() {
  for (std::size_t i = 0; i < FCompiled.size(); ++i) {
    TCompiledRule& rule = FCompiled[i];
    const auto& alternatives = rule.Alternatives;
    // PassesOn means exactly one alternative of one item that names a known rule.
    rule.PassesOn = alternatives.size() == 1 && alternatives[0].size() == 1 &&
                    alternatives[0][0].Kind == TItemKind::Nonterminal &&
                    alternatives[0][0].Rule >= 0;
    bool terminalsOnly = true;
    for (const auto& alternative : alternatives) {
      for (const auto& item : alternative)
        terminalsOnly = terminalsOnly && item.Kind != TItemKind::Nonterminal;
    }
    rule.TerminalsOnly = terminalsOnly;
    // The only rules not remembered are unwatched recognise-only rules that pass a match on or
    // contain only terminals, which cost little to match again.
    rule.Remembered = rule.Watched || !FRecognisesOnly[i] || !(rule.PassesOn || terminalsOnly);
  }
  // A rule that only passes another's match on is recognised as that one is.
  for (bool taken = true; taken;) {
    taken = false;
    for (auto& rule : FCompiled) {
      if (rule.PassesOn && rule.Plain && rule.Direct == nullptr) {
        rule.Direct = FCompiled[rule.Alternatives[0][0].Rule].Direct;
        taken = taken || rule.Direct != nullptr;
      }
    }
  }
}

// The table of a set, shared by every step with that set.
const std::uint8_t* TOrderedChoiceParser::CharTable(const TCharSet& set) {
  for (std::size_t i = 0; i < FTableSets.size(); ++i) {
    // This is a linear search, and equal sets share one table.
    if (FTableSets[i] == set)
      return FTables[i]->data();
  }
  auto table = std::make_unique<TCharTable>();
  for (std::size_t c = 0; c < CharCount; ++c)
    (*table)[c] = set[c] ? 1 : 0;
  FTableSets.push_back(set);
  FTables.push_back(std::move(table));
  return FTables.back()->data();
}

// Last of the preparation: the steps point into the compiled items and rules,
// which stay where they are from here on.
void TOrderedChoiceParser::FindSteps() {
  for (auto& rule : FCompiled) {
    const bool anyStart = rule.Start.Empty || rule.Start.Unknown;
    // A rule that may match empty or whose start is unknown gets no table, and MayStart then lets
    // it start anywhere.
    rule.StartTable = anyStart ? nullptr : CharTable(rule.Start.First);
  }
  for (auto& rule : FCompiled) {
    rule.Steps.clear();
    // The steps of alternative k run from StepFrom[k] to StepFrom[k + 1].
    rule.StepFrom.assign(1, 0);
    for (const auto& alternative : rule.Alternatives) {
      for (const auto& item : alternative) {
        TStep step;
        step.Kind = item.Kind;
        step.Single = item.Single;
        step.ClassFailed = static_cast<bool>(item.ClassError);
        step.Rule = item.Rule;
        step.Length = static_cast<std::uint32_t>(item.Text.size());
        // The literal points into the item's text, which is why this step must run last.
        step.Literal = item.Text.data();
        if (item.Kind == TItemKind::CharClass)
          step.Table = CharTable(item.Set);
        if (item.Kind == TItemKind::Nonterminal) {
          // A reference without a rule starts nowhere: only rules that
          // cannot reach one are recognised by their steps.
          step.Table = item.Rule >= 0 ? FCompiled[item.Rule].StartTable : CharTable(TCharSet());
          step.AnyStart = step.Table == nullptr;
        }
        step.Item = &item;
        rule.Steps.push_back(step);
      }
      rule.StepFrom.push_back(static_cast<std::uint32_t>(rule.Steps.size()));
    }
  }
}

void TOrderedChoiceParser::FindRecognisers() {
  FRecognisesOnly.assign(FCompiled.size(), 0);
  for (std::size_t i = 0; i < FCompiled.size(); ++i) {
    FCompiled[i].Watched = WatchesNonterminal(FCompiled[i].Name);
    // A rule is recognise-only when it can reach neither a watched rule nor an unresolved
    // reference.
    FRecognisesOnly[i] = ReachesWatched(static_cast<int>(i)) ? 0 : 1;
    FCompiled[i].Direct = FRecognisesOnly[i] ? DirectRecogniser(FCompiled[i].Name) : nullptr;
  }
}

// What can start each rule and each alternative, grown from nothing until
// no rule gains more (rules may refer to each other in cycles).
void TOrderedChoiceParser::FindStarts() {
  for (auto& rule : FCompiled) {
    rule.Start = TStart();
    rule.AlternativeStarts.assign(rule.Alternatives.size(), TStart());
  }
  bool grown = true;
  // Start sets only grow, because each one is read from others that only grow, so the loop ends.
  // For A = "<a>x" | "y", A's own start is still empty on the first pass, so A.First becomes {y}.
  while (grown) {
    grown = false;
    for (auto& rule : FCompiled) {
      TStart start;
      for (std::size_t k = 0; k < rule.Alternatives.size(); ++k) {
        rule.AlternativeStarts[k] = AlternativeStart(rule.Alternatives[k]);
        start.First |= rule.AlternativeStarts[k].First;
        start.Empty = start.Empty || rule.AlternativeStarts[k].Empty;
        start.Unknown = start.Unknown || rule.AlternativeStarts[k].Unknown;
      }
      if (start.First != rule.Start.First || start.Empty != rule.Start.Empty ||
          start.Unknown != rule.Start.Unknown) {
        rule.Start = start;
        grown = true;
      }
    }
  }
  for (auto& rule : FCompiled)
    FindCandidates(rule);
}

void TOrderedChoiceParser::FindCandidates(TCompiledRule& rule) const {
  rule.CandidateList.clear();
  // There is one key per character, one more (CharCount) for the end of the text, and a final
  // bound. At the end of the text only empty or unknown-start alternatives are candidates.
  rule.CandidateFrom.assign(CharCount + 2, 0);
  for (std::size_t c = 0; c <= CharCount; ++c) {
    rule.CandidateFrom[c] = static_cast<std::uint32_t>(rule.CandidateList.size());
    for (std::size_t k = 0; k < rule.Alternatives.size(); ++k) {
      const TStart& start = rule.AlternativeStarts[k];
      if (start.Empty || start.Unknown || (c < CharCount && start.First[c]))
        rule.CandidateList.push_back(static_cast<std::uint32_t>(k));
    }
  }
  rule.CandidateFrom[CharCount + 1] = static_cast<std::uint32_t>(rule.CandidateList.size());
  rule.CandidateMasks.clear();
  // Masks are built only when every alternative fits a bit. Otherwise FirstCandidate walks the
  // list.
  if (rule.Alternatives.size() > MaskedAlternatives)
    return;
  rule.CandidateMasks.assign(CharCount + 1, 0);
  for (std::size_t c = 0; c <= CharCount; ++c) {
    for (std::uint32_t n = rule.CandidateFrom[c]; n < rule.CandidateFrom[c + 1]; ++n)
      rule.CandidateMasks[c] |= std::uint64_t{1} << rule.CandidateList[n];
  }
}

namespace {

bool SameItem(const auto& a, const auto& b) {
  return a.Kind == b.Kind && a.Text == b.Text && a.Rule == b.Rule;
}

}  // namespace

void TOrderedChoiceParser::FindSharedItems() {
  for (auto& rule : FCompiled) {
    const std::size_t count = rule.Alternatives.size();
    rule.SharedItems.assign(count * count, 0);
    for (std::size_t k = 0; k < count; ++k) {
      for (std::size_t j = 0; j < count; ++j) {
        const TAlternative& a = rule.Alternatives[k];
        const TAlternative& b = rule.Alternatives[j];
        std::size_t n = 0;
        // The count is capped at 255 to fit a byte. SharedItems[k * count + k] is k's own length
        // up to that cap.
        while (n < a.size() && n < b.size() && n < 255 && SameItem(a[n], b[n]))
          ++n;
        rule.SharedItems[k * count + j] = static_cast<std::uint8_t>(n);
      }
    }
    FindFailsAlike(rule);
    rule.ResumeLimit.assign(count, 0);
    for (std::size_t k = 0; k < count; ++k) {
      const TAlternative& alternative = rule.Alternatives[k];
      std::size_t quiet = 0;
      while (quiet < alternative.size() && quiet < MaxResumeItems && QuietItem(alternative[quiet]))
        ++quiet;
      for (std::size_t j = k + 1; j < count; ++j) {
        // ResumeLimit[k] is the most leading items that any later alternative shares with k,
        // counting only quiet ones. For "<x>a" and "<x>b" with a quiet <x>, the shared count is 1
        // and the quiet count is 2, so the limit is 1.
        const std::size_t limit = std::min<std::size_t>(rule.SharedItems[k * count + j], quiet);
        rule.ResumeLimit[k] = std::max(rule.ResumeLimit[k], static_cast<std::uint8_t>(limit));
      }
    }
  }
}

void TOrderedChoiceParser::FindFailsAlike(TCompiledRule& rule) {
  const std::size_t count = rule.Alternatives.size();
  rule.FailsAlike.clear();
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t first = rule.FailsAlike.size();
    rule.FailsAlike.resize(first + rule.Alternatives[k].size(), 0);
    for (std::size_t j = k + 1; j < std::min(count, MaskedAlternatives); ++j) {
      // If k fails at item i, bit j is set when j begins with items 0 through i of k. For example,
      // if j starts with the same two items, failing at either item dooms j.
      for (std::size_t i = 0; i < rule.SharedItems[k * count + j]; ++i)
        rule.FailsAlike[first + i] |= std::uint64_t{1} << j;
    }
  }
}

// The first item that must consume a character decides; items that may match
// empty let the next one add its characters too.
TOrderedChoiceParser::TStart TOrderedChoiceParser::AlternativeStart(
    const TAlternative& alternative) const {
  TStart result;
  for (const TItem& item : alternative) {
    if (item.Kind == TItemKind::Literal) {
      // A literal's first character is matched in any case, so the literal "a" may start at 'a' or
      // 'A'.
      for (unsigned c = 0; c < 256; ++c) {
        if (LowCaseChar(static_cast<char>(c)) == item.Text[0])
          result.First.set(c);
      }
      return result;
    }
    if (item.Kind == TItemKind::CharClass) {
      result.First |= item.Set;
      // A class whose lookup failed counts as unknown, so its alternative stays a candidate and
      // the error is raised when the parse reaches it.
      result.Unknown = result.Unknown || static_cast<bool>(item.ClassError);
      return result;
    }
    if (item.Rule < 0) {
      result.Unknown = true;
      return result;
    }
    const TStart& start = FCompiled[item.Rule].Start;
    result.First |= start.First;
    result.Unknown = result.Unknown || start.Unknown;
    // A rule that may match empty lets the next item add its characters as well.
    if (!start.Empty)
      return result;
  }
  // Every item may match empty, which includes an alternative with no items.
  result.Empty = true;
  return result;
}

// True when a watched nonterminal, or a reference without a rule, can be
// reached from `rule` (itself included).
bool TOrderedChoiceParser::ReachesWatched(int rule) const {
  std::vector<bool> seen(FCompiled.size(), false);
  std::vector<int> pending{rule};
  // The seen flags stop cycles between rules from looping.
  seen[rule] = true;
  while (!pending.empty()) {
    const int current = pending.back();
    pending.pop_back();
    // This asks the hook directly, because FindRecognisers sets Watched one rule at a time and
    // later rules do not have it yet.
    if (WatchesNonterminal(FCompiled[current].Name))
      return true;
    for (const auto& alternative : FCompiled[current].Alternatives) {
      for (const auto& item : alternative) {
        if (item.Kind != TItemKind::Nonterminal)
          continue;
        if (item.Rule < 0)
          return true;
        if (!seen[item.Rule]) {
          seen[item.Rule] = true;
          pending.push_back(item.Rule);
        }
      }
    }
  }
  return false;
}

// Looks the class up once; an unknown class is reported when the parse
// reaches the reference, not before.
void TOrderedChoiceParser::ResolveClassSet(TItem& item) const {
  try {
    GetCharClass(item.Text, item.Set, item.Single);
  } catch (...) {
    // The stored error is read later by AlternativeStart and FindSteps.
    item.ClassError = std::current_exception();
  }
}

std::string TOrderedChoiceParser::DumpRule(std::string_view name) const {
  int index = -1;
  if (!FRules->Find(name, index))
    Assert(false, "No rule for " + std::string(name));
  const TStringList& alternatives = Alternatives(index);
  std::string result;
  for (int i = 0; i < alternatives.Count(); ++i) {
    if (i > 0)
      result += "; ";
    // An empty alternative is shown as two double quotes.
    result += alternatives[i].empty() ? std::string("\"\"") : alternatives[i];
  }
  return result;
}

std::string TOrderedChoiceParser::DumpRules() const {
  std::string result;
  for (int i = 0; i < FRules->Count(); ++i) {
    result += (*FRules)[i] + ": " + DumpRule((*FRules)[i]) + "\n";
  }
  return result;
}

// ---- Character classes ----------------------------------------------------

void TOrderedChoiceParser::GetCharClass(std::string_view name, TCharSet& set, bool& single) const {
  // The table is built once and shared by every parser.
  static const std::vector<TClassEntry> classes = MakeBuiltInClasses();
  for (const auto& entry : classes) {
    if (entry.Name == name) {
      set = entry.Set;
      single = entry.Single;
      return;
    }
  }
  Assert(false, "Unknown character class: " + std::string(name));
}

}  // namespace migwizard
