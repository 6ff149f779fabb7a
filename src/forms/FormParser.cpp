#include "forms/FormParser.h"

#include <algorithm>
#include <typeinfo>

#include "forms/FormValueRecognisers.h"
#include "formstream/FormStringValue.h"
#include "rtl/LineBreak.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// The grammar of the textual form format.
const char* const FormRules[] = {
    "<obj_header>-<keyword><*delim><obj_name><empty_delim>:<empty_delim><obj_type>",
    "<obj_name>-<name>",
    "<obj_type>-<name>",
    "<object>-<obj_header><*delim><properties>end<empty_delim>|<obj_header><*delim>end<empty_"
    "delim>",
    "<keyword>-object|inherited|inline",
    "<name>-<*char><char_or_digit_l>",
    "<char_or_digit_l>-<*chars_or_digits>|",
    "<properties>-<prop>|<nested_obj>|<prop><properties>|<nested_obj><properties>",
    "<nested_obj>-<object>",
    "<prop>-<full_prop_name><empty_delim>=<empty_delim><prop_value><*delim>",
    "<full_prop_name>-<prop_name>",
    "<prop_value>-<value>",
    "<prop_name>-<name>|<name>.<prop_name>",
    "<empty_delim>-<*delim>|",
    "<value>-<numeric_date>|<number>|<const>|<string>|<string2>|<strings>|<numbers>|<set>|"
    "<collection>|<binary>|<name>.<name>",
    "<sign>-+|-|",
    "<int>-<sign><*digits>",
    "<fixed_point>-<int>.<*digits>",
    "<float>-<fixed_point>e<int>|<int>e<int>",
    "<number>-<sign><*digits>.<*digits>e<int>|<sign><*digits>e<int>|<sign><*digits>.<*digits>|"
    "<sign><*digits>",
    "<numeric_date>-<*digits>d",
    "<symbols>-<*symbols>|",
    "<byte>-#<*digits>",
    "<bytes>-<byte>|<byte><bytes>",
    "<string>-'<symbols>'|<bytes>|<bytes><string>|'<symbols>'<string>",
    "<string2>-<string>|<empty_delim><string><empty_delim>+<empty_delim><string2>",
    "<const>-<name>",
    "<number_list>-<number>|<number><*delim><number_list>|",
    "<numbers>-(<empty_delim><number_list><empty_delim>)",
    "<string_list>-<string2>|<string2><*delim><string_list>|",
    "<strings>-(<empty_delim><string_list><empty_delim>)",
    "<set_items>-<name>|<name><empty_delim>,<empty_delim><set_items>",
    "<set>-[<empty_delim>]|[<empty_delim><set_items><empty_delim>]",
    "<item_prop>-<prop_name><empty_delim>=<empty_delim><value>",
    "<item_props>-<item_prop><*delim><item_props>|<item_prop><*delim>|<*delim>",
    "<col_item>-item<*delim><item_props>end",
    "<col_items>-<col_item><*delim><col_items>|<col_item>|",
    "<collection>-\\60<empty_delim><col_items><empty_delim>\\62",
    "<binary>-{<empty_delim><hex_list><empty_delim>}",
    "<hex_list>-<*hexs>|<*hexs><*delim><hex_list>|",
};

// Remembered results of objects nested two or more levels deep.
constexpr std::size_t InnerObjectSlots = 256;
// How many emptied value lists the parser keeps for reuse, and the most
// lines a list may have held to be kept (a long list's storage is let go).
constexpr std::size_t MaxSpareLines = 256;
constexpr int MaxSpareLineCount = 64;

TCharSet DelimSet() {
  TCharSet set;
  for (char c : {'\t', '\n', '\r', ' '})
    set.set(static_cast<unsigned char>(c));
  return set;
}

}  // namespace

// ---- State ------------------------------------------------------------------

std::unique_ptr<TParseState> TFormParseState::Create(TOrderedChoiceParser& parser) {
  return std::make_unique<TFormParseState>(parser);
}

TFormParser* TFormParseState::FormParser() {
  // Looked up on first use: the parser's own state is made while the parser
  // is still being constructed.
  if (FFormParser == nullptr)
    FindFormParser();
  return FFormParser;
}

void TFormParseState::FindFormParser() {
  FFormParser = dynamic_cast<TFormParser*>(&Parser);
  Assert(FFormParser != nullptr, "A form parse state needs a form parser");
}

void TFormParseState::Assign(const TParseState& source) {
  // The engine assigns states of one class; anything else is checked fully.
  const auto* from = typeid(source) == typeid(*this)
                         ? static_cast<const TFormParseState*>(&source)
                         : dynamic_cast<const TFormParseState*>(&source);
  // Checked without building the message on the hot path.
  if (from == nullptr) {
    Assert(false, "A form parse state can only be assigned from a form parse state");
    return;
  }
  TParseState::Assign(source);
  PropCount = from->PropCount;
  TokenStart = from->TokenStart;
  NestLevel = from->NestLevel;
  NestedCount = from->NestedCount;
  NestedStart = from->NestedStart;
  ChangeCount = from->ChangeCount;
  TFormParser* parser = FormParser();
  if (&parser->FormState() == this) {
    const std::string_view text = parser->FText;
    if (!SameName(ObjType, ObjTypeSpan, from->ObjTypeSpan))
      TakeName(ObjType, from->ObjTypeSpan, from->ObjType, text);
    if (!SameName(PropName, PropNameSpan, from->PropNameSpan))
      TakeName(PropName, from->PropNameSpan, from->PropName, text);
    if (!SameName(Keyword, KeywordSpan, from->KeywordSpan))
      TakeName(Keyword, from->KeywordSpan, from->Keyword, text);
    if (!SameName(ObjName, ObjNameSpan, from->ObjNameSpan))
      TakeName(ObjName, from->ObjNameSpan, from->ObjName, text);
  }
  ObjTypeSpan = from->ObjTypeSpan;
  PropNameSpan = from->PropNameSpan;
  KeywordSpan = from->KeywordSpan;
  ObjNameSpan = from->ObjNameSpan;
  if (parser->FProperties->Count() > PropCount || parser->FNestedObjects->Count() > NestedCount ||
      parser->FChangeTotal > ChangeCount) {
    parser->CutBack(PropCount, NestedCount, ChangeCount);
  }
}

// Sets a name of the live state to the source's: from `span` of the text
// being parsed; outside a parse (no text holds the span) from the source
// state's string.
void TFormParseState::TakeName(std::string& name, const TTextSpan& span,
                               const std::string& fallback, std::string_view text) {
  if (span.Length == 0) {
    name.clear();
  } else if (span.Start >= 1 && span.Start - 1 + span.Length <= static_cast<int>(text.size())) {
    name.assign(text.substr(span.Start - 1, span.Length));
  } else {
    name = fallback;
  }
}

// ---- Parser -----------------------------------------------------------------

TFormParser::TFormParser(TParseStateClass stateClass)
    : TOrderedChoiceParser(stateClass),
      FNestedObjects(std::make_unique<TStringList>()),
      FProperties(std::make_unique<TStringList>()),
      FInnerObjects(InnerObjectSlots) {
  SetMatcher(TMatcher::Compiled);
  Assert(dynamic_cast<TFormParseState*>(FState.get()) != nullptr,
         "A form parser needs a form parse state");
  SetNewClassName("");
  AddRules();
}

std::unique_ptr<TFormParser> TFormParser::Create(TParseStateClass stateClass) {
  return std::make_unique<TFormParser>(stateClass);
}

TFormParser::~TFormParser() = default;

void TFormParser::AddRules() {
  for (const char* rule : FormRules)
    AddRule(rule);
}

void TFormParser::GetCharClass(std::string_view name, TCharSet& set, bool& single) const {
  if (name == "<*delim>") {
    static const TCharSet delims = DelimSet();
    set = delims;
    single = false;
    return;
  }
  TOrderedChoiceParser::GetCharClass(name, set, single);
}

void TFormParser::Reset() {
  TFormParseState& state = FormState();
  state.Keyword.clear();
  state.ObjName.clear();
  state.ObjType.clear();
  state.PropName.clear();
  state.KeywordSpan = state.ObjNameSpan = state.ObjTypeSpan = state.PropNameSpan = TTextSpan();
  state.TokenStart = 0;
  state.PropCount = 0;
  state.NestedCount = 0;
  state.ChangeCount = 0;
  // Zero after every complete parse; cleared too in case a parse was cut short.
  state.NestLevel = 0;
  state.NestedStart = 0;
  RecycleProperties(0);
  FNestedObjects->Clear();
  FNestedStarts.clear();
  FChanges.clear();
  FChangeTotal = 0;
}

void TFormParser::BeginParse() {
  Reset();
  if (++FGeneration == 0) {
    FInnerObjects.assign(FInnerObjects.size(), TInnerObject());
    FGeneration = 1;
  }
}

void TFormParser::EndParse(bool& result) {
  FParsedText = result ? Text() : std::string_view();
  if (!result)
    Reset();
}

void TFormParser::AddProperty(const std::string& name, std::unique_ptr<TStringList> value) {
  FProperties->AddObject(name, std::move(value));
  FPropertySources.emplace_back();
  ++FormState().PropCount;
}

bool TFormParser::ClassHasProperty(const TClassInfo& cls, std::string_view fullPropName) {
  return cls.HasProperty(fullPropName.substr(0, fullPropName.find('.')));
}

void TFormParser::CutBack(int propCount, int nestedCount, int changeCount) {
  RecycleProperties(propCount);
  if (FChangeTotal > changeCount) {
    FChanges.resize(static_cast<std::size_t>(changeCount));
    FChangeTotal = changeCount;
  }
  FNestedObjects->Truncate(nestedCount);
  if (FNestedStarts.size() > static_cast<std::size_t>(nestedCount))
    FNestedStarts.resize(static_cast<std::size_t>(nestedCount));
}

void TFormParser::RecycleProperties(int from) {
  for (int i = std::max(from, 0); i < FProperties->Count(); ++i) {
    if (FSpareLines.size() >= MaxSpareLines)
      break;
    std::unique_ptr<TObject> object = FProperties->ReleaseObject(i);
    // Every output property's object is a value list (AddProperty).
    std::unique_ptr<TStringList> lines(static_cast<TStringList*>(object.release()));
    if (lines != nullptr && typeid(*lines) == typeid(TStringList) && !lines->Sorted() &&
        lines->Count() <= MaxSpareLineCount) {
      lines->Clear();
      FSpareLines.push_back(std::move(lines));
    }
  }
  FProperties->Truncate(from);
  FPropertySources.resize(static_cast<std::size_t>(FProperties->Count()));
}

std::unique_ptr<TStringList> TFormParser::NewValueLines() {
  if (FSpareLines.empty())
    return std::make_unique<TStringList>();
  std::unique_ptr<TStringList> lines = std::move(FSpareLines.back());
  FSpareLines.pop_back();
  return lines;
}

bool TFormParser::AcceptLiteral(std::string_view literal, int nextPosition) {
  if (literal != "end" || nextPosition > static_cast<int>(FText.size()))
    return true;
  return !IsFormNameChar(FText[nextPosition - 1]);
}

// ---- Collecting the object --------------------------------------------------

bool TFormParser::WatchesNonterminal(std::string_view name) const {
  return Classify(name) != TTracked::None;
}

bool TFormParser::MatchesQuietly(std::string_view name) const {
  const TTracked kind = Classify(name);
  return kind != TTracked::None && kind != TTracked::PropValue;
}

TDirectRecogniser TFormParser::DirectRecogniser(std::string_view name) const {
  if (const TDirectRecogniser recogniser = FormValueRecogniser(name))
    return recogniser;
  return TOrderedChoiceParser::DirectRecogniser(name);
}

TFormParser::TTracked TFormParser::Classify(std::string_view name) {
  if (name == "<prop_value>")
    return TTracked::PropValue;
  if (name == "<full_prop_name>")
    return TTracked::FullPropName;
  if (name == "<nested_obj>")
    return TTracked::NestedObj;
  if (name == "<obj_name>")
    return TTracked::ObjName;
  if (name == "<obj_type>")
    return TTracked::ObjType;
  if (name == "<keyword>")
    return TTracked::Keyword;
  return TTracked::None;
}

bool TFormParser::ParseNonterminal(std::string_view name) {
  const TTracked kind = Classify(name);
  if (kind == TTracked::NestedObj && FormState().NestLevel > 0)
    return ParseInnerObject(name);
  if (kind == TTracked::NestedObj) {
    BeginNestedObject();
  } else if (kind != TTracked::None) {
    FormState().TokenStart = FormState().Position;
  }
  const bool matched = TOrderedChoiceParser::ParseNonterminal(name);
  if (kind == TTracked::NestedObj) {
    EndNestedObject(matched);
  } else if (matched && kind != TTracked::None) {
    TakeToken(kind);
  }
  return matched;
}

// An object nested inside a nested object collects nothing: matching it
// changes nothing but the position. Its result at a position is remembered
// for the rest of the parse, so that backtracking over deeply nested objects
// does not match each level again and again.
bool TFormParser::ParseInnerObject(std::string_view name) {
  TFormParseState& state = FormState();
  const int position = state.Position;
  TInnerObject& entry = FInnerObjects[static_cast<std::size_t>(position) % FInnerObjects.size()];
  if (entry.Generation == FGeneration && entry.Position == position) {
    if (entry.End != 0)
      state.Position = entry.End;
    return entry.End != 0;
  }
  ++state.NestLevel;
  const bool matched = TOrderedChoiceParser::ParseNonterminal(name);
  --state.NestLevel;
  FInnerObjects[static_cast<std::size_t>(position) % FInnerObjects.size()] = {
      FGeneration, position, matched ? state.Position : 0};
  return matched;
}

void TFormParser::TakeToken(TTracked kind) {
  TFormParseState& state = FormState();
  if (state.TokenStart == 0)
    Assert(false, "A tracked nonterminal ended without a start");
  const TTextSpan span{state.TokenStart, state.Position - state.TokenStart};
  const std::string_view token = FText.substr(span.Start - 1, span.Length);
  const bool own = state.NestLevel == 0;
  switch (kind) {
    case TTracked::ObjName:
      if (own)
        SetName(state.ObjName, state.ObjNameSpan, span);
      break;
    case TTracked::ObjType:
      if (own)
        SetName(state.ObjType, state.ObjTypeSpan, span);
      break;
    case TTracked::Keyword:
      if (own)
        SetName(state.Keyword, state.KeywordSpan, span);
      break;
    case TTracked::FullPropName:
      SetName(state.PropName, state.PropNameSpan, span);
      break;
    case TTracked::PropValue:
      if (!state.PropName.empty()) {
        FConvertName.swap(state.PropName);
        FPropertyPosition = state.PropNameSpan.Start;
        FPropertyEnd = span.Start + span.Length;
        state.PropName.clear();
        state.PropNameSpan = TTextSpan();
        if (own) {
          FConvertValue.assign(token);
          ConvertProperty(FConvertName, FConvertValue);
        }
      }
      break;
    default:
      break;
  }
  FormState().TokenStart = 0;
}

void TFormParser::SetName(std::string& name, TTextSpan& nameSpan, const TTextSpan& span) {
  name.assign(FText.substr(span.Start - 1, span.Length));
  nameSpan = span;
}

void TFormParser::BeginNestedObject() {
  TFormParseState& state = FormState();
  if (++state.NestLevel != 1)
    return;
  // The nested object's text starts with the indentation of its first line
  // (the spaces before it when more stands before it there).
  const std::size_t lineStart = IndentStart(FText, static_cast<std::size_t>(state.Position - 1));
  state.NestedStart = state.Position;
  if (lineStart != std::string_view::npos)
    state.NestedStart = static_cast<int>(lineStart) + 1;
  while (state.NestedStart > 1 && FText[state.NestedStart - 2] == ' ')
    --state.NestedStart;
}

void TFormParser::EndNestedObject(bool matched) {
  TFormParseState& state = FormState();
  --state.NestLevel;
  if (!matched || state.NestLevel != 0)
    return;
  // Up to its final "end", without the line break after it.
  int end = state.Position;
  while (end > state.NestedStart && IsFormDelim(FText[end - 2]))
    --end;
  if (FNestedStarts.empty() || FNestedStarts.back() < state.NestedStart) {
    FNestedObjects->Add(std::string(FText.substr(state.NestedStart - 1, end - state.NestedStart)));
    FNestedStarts.push_back(state.NestedStart);
  }
  state.NestedStart = 0;
  // The list's own count, so that restoring a state cuts back exactly what
  // was collected after it even when a text was already present.
  state.NestedCount = FNestedObjects->Count();
}

// ---- Helpers of the rewrite rules -------------------------------------------

std::unique_ptr<TStringList> ValueLines(const std::string& text) {
  auto lines = std::make_unique<TStringList>();
  lines->SetText(text);
  return lines;
}

void TFormParser::KeepProperty(const std::string& name, const std::string& value) {
  std::unique_ptr<TStringList> lines = NewValueLines();
  lines->SetText(value);
  AddProperty(name, std::move(lines));
  // The rules mostly pass the value on as they got it: then no bytes compare.
  if (name == FConvertName && (&value == &FConvertValue || value == FConvertValue))
    FPropertySources.back() = PropertySource();
}

TTextSpan TFormParser::PropertySource() const {
  const std::size_t start = IndentStart(FText, static_cast<std::size_t>(FPropertyPosition - 1));
  if (start == std::string_view::npos)
    return {};
  const int first = static_cast<int>(start) + 1;
  return {first, FPropertyEnd - first};
}

void TFormParser::WriteProperty(const std::string& propName, const std::string& newName,
                                const std::string& value, std::string_view rule) {
  KeepProperty(newName, value);
  // A rename to Connection is always recorded, as the alias lookup's move
  // is: the follow-ups tell a dataset that got a connection from one that
  // names none (local tables), in a run without a report too.
  if (!FRecordAll && !SameText(newName, "Connection"))
    return;
  if (newName == propName)
    NoteChange({TPropertyAction::Kept, propName, newName, value});
  else
    NoteChange({TPropertyAction::Renamed, propName, newName, value, {}, std::string(rule)});
}

void TFormParser::DropProperty(const std::string& propName, const std::string& value,
                               std::string rule) {
  NoteChange({TPropertyAction::Dropped, propName, {}, value, {}, std::move(rule)});
}

void TFormParser::NoteChange(TPropertyChange change, bool atObject) {
  change.Position = atObject ? 0 : FPropertyPosition;
  FChanges.push_back(std::move(change));
  FormState().ChangeCount = ++FChangeTotal;
}

std::vector<TPropertyChange> TFormParser::TakeChanges() {
  FormState().ChangeCount = FChangeTotal = 0;
  std::vector<TPropertyChange> changes;
  changes.swap(FChanges);
  return changes;
}

void TFormParser::AddParamProperties(const std::string& propName, const std::string& value,
                                     std::initializer_list<TParamProperty> params,
                                     const char* rule) {
  const std::vector<TFormString> items = ReadFormStringList(value);
  // The property each item went to, if any.
  std::vector<const TParamProperty*> targets(items.size(), nullptr);
  std::vector<TFormString> values(items.size());
  for (const TParamProperty& param : params) {
    std::string name;
    TFormString found;
    std::size_t index = 0;
    for (; index < items.size(); ++index) {
      if (SplitFormParam(items[index], name, found) && SameText(name, param.Param))
        break;
      found.clear();
    }
    if (FormStringEmpty(found))
      continue;
    std::unique_ptr<TStringList> lines = NewValueLines();
    lines->Add(FormStringLiteral(found));
    AddProperty(param.Property, std::move(lines));
    targets[index] = &param;
    values[index] = std::move(found);
  }
  for (std::size_t i = 0; i < items.size(); ++i)
    NoteParam(propName, items[i], targets[i], values[i], rule);
}

// An item that went to a property is recorded as moved there; one that went
// nowhere as dropped, unless it held no value (an empty line, "PASSWORD=").
void TFormParser::NoteParam(const std::string& propName, const TFormString& item,
                            const TParamProperty* target, const TFormString& value,
                            const char* rule) {
  if (target != nullptr) {
    if (Records(TPropertyAction::Moved))
      NoteChange({TPropertyAction::Moved, propName, target->Property, FormStringLiteral(item),
                  FormStringLiteral(value),
                  std::string(rule) + ": " + target->Param + " -> " + target->Property});
    return;
  }
  std::string name;
  TFormString itemValue;
  if (FormStringEmpty(item) ||
      (SplitFormParam(item, name, itemValue) && FormStringEmpty(itemValue)))
    return;
  DropProperty(propName, FormStringLiteral(item), rule);
}

std::string TFormParser::ConvertValue(const std::string& propName, const std::string& value) const {
  std::string result;
  if (FOnConvertValue)
    FOnConvertValue(propName, value, result);
  return result;
}

bool TFormParser::AddConnection(const std::string& propName, const std::string& value) {
  // The alias as its characters, as the alias scan of the forms records it.
  std::size_t pos = 0;
  const std::string connection = ConvertValue(propName, FormStringText(ReadFormString(value, pos)));
  if (connection.empty())
    return false;
  std::unique_ptr<TStringList> lines = NewValueLines();
  lines->Add(connection);
  AddProperty("Connection", std::move(lines));
  // Always recorded: the follow-ups tell a dataset whose alias found its
  // connection from one that named none (local tables).
  NoteChange({TPropertyAction::Moved, propName, "Connection", value, connection,
              "built-in: alias lookup"});
  return true;
}

TPropertyRuleAction TFormParser::ApplyPropertyRules(std::string_view className,
                                                    std::string_view propName, std::string& newName,
                                                    std::string* ruleName) const {
  if (FClassRules == nullptr)
    return TPropertyRuleAction::None;
  return FClassRules->PropertyRules.Apply(className, propName, newName, ruleName);
}

bool TFormParser::TargetClassKeeps(const std::string& propName) const {
  const TClassInfo* cls = FClassRules ? FClassRules->Targets.Find(FNewClassName) : nullptr;
  if (cls == nullptr || ClassHasProperty(*cls, propName))
    return true;
  return propName == "Left" || propName == "Top";
}

}  // namespace migwizard
