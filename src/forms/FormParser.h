// TFormParser: the grammar engine loaded with the grammar of the textual form
// format (the text of a .dfm/.nfm form). It parses one form object at a time,
// from its keyword to its "end", and collects what the rewrite rules need:
// the object's keyword, name and type, each of its own properties (handed to
// the ConvertProperty hook, which decides what goes into the rewritten
// object) and the verbatim text of each object nested directly in it.
// BuildObjectText then writes the rewritten object.
//
// TFormParser's own hook bodies are the base rules every converted object
// gets (BaseFormRules.cpp). TVRXFormParser, the parser both replacers use,
// applies the rules of both families in front of them.
//
// Per object the caller calls SetNewClassName, then Parse with the start
// symbol "<object>" at the object's keyword, and after a successful parse
// BuildObjectText, which reads the parsed text again: the text must outlive
// it. The collected data stays valid until the next parse.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ClassRegistry.h"
#include "forms/FormClassRules.h"
#include "forms/PropertyChange.h"
#include "formstream/FormStringValue.h"
#include "grammar/OrderedChoiceParser.h"
#include "rtl/StringList.h"

namespace migwizard {

class TFormParser;

// Where a collected name lies in the parsed text (1-based; length 0: none).
struct TTextSpan {
  int Start = 0;
  int Length = 0;
  bool operator==(const TTextSpan&) const = default;
};

// The state of a form parse. The collected lists (output properties, nested
// objects, recorded property changes) live in the parser; the state holds
// their counts, and restoring a state cuts the lists back to them.
// The collected names are spans of the parsed text; only the parser's live
// state also holds them as strings, so saving a state copies no string.
class TFormParseState : public TParseState {
 public:
  explicit TFormParseState(TOrderedChoiceParser& parser) : TParseState(parser) {}
  static std::unique_ptr<TParseState> Create(TOrderedChoiceParser& parser);

  // Copies every field and cuts the parser's property and nested-object
  // lists back to the copied counts; the parser's live state takes the names
  // whose spans changed from the text. Both states must be form parse states
  // of a TFormParser (assertion failure otherwise).
  void Assign(const TParseState& source) override;

  int PropCount = 0;     // entries of the parser's property list this state accounts for
  int TokenStart = 0;    // where the tracked nonterminal now being matched began; 0 if none
  std::string ObjType;   // the object's type, as written (the parsed object only)
  std::string PropName;  // the full property name whose value is being matched
  std::string Keyword;   // "object", "inherited" or "inline", as written
  std::string ObjName;   // the object's name, as written
  int NestLevel = 0;     // nested objects open at this point; 0 in the object itself
  int NestedCount = 0;   // nested-object texts collected so far
  int NestedStart = 0;   // where the text of the nested object being matched begins
  int ChangeCount = 0;   // entries of the parser's change record this state accounts for
  TTextSpan ObjTypeSpan, PropNameSpan, KeywordSpan, ObjNameSpan;

 private:
  TFormParser* FormParser();
  void FindFormParser();
  // Whether a name of the live state, which spans `own` of the text, already
  // is the one that spans `span`.
  static bool SameName(const std::string& name, const TTextSpan& own, const TTextSpan& span) {
    return own == span && (span.Length != 0 || name.empty());
  }
  static void TakeName(std::string& name, const TTextSpan& span, const std::string& fallback,
                       std::string_view text);
  TFormParser* FFormParser = nullptr;
};

// Asks the parser's owner to map a property value: property name, value, and
// the mapped value out (empty when there is none).
using TConvertValueEvent = std::function<void(const std::string& propName, const std::string& value,
                                              std::string& newValue)>;

class TFormParser : public TOrderedChoiceParser {
 public:
  // `stateClass` must create TFormParseState or a subclass of it.
  explicit TFormParser(TParseStateClass stateClass);
  static std::unique_ptr<TFormParser> Create(TParseStateClass stateClass);
  ~TFormParser() override;

  void SetNewClassName(const std::string& className) { FNewClassName = className; }
  const std::string& NewClassName() const { return FNewClassName; }
  // The line break BuildObjectText writes (the form's own; CR LF at first).
  void SetLineBreak(std::string lineBreak) { FLineBreak = std::move(lineBreak); }
  const std::string& LineBreak() const { return FLineBreak; }
  // The owner's value mapping (the replacer's alias lookup); kept across parses.
  void SetOnConvertValue(TConvertValueEvent handler) { FOnConvertValue = std::move(handler); }
  // The target classes and a rule file's property rules the parser consults
  // (borrowed; read while it converts). Without them every property the
  // other rules leave is kept.
  void SetClassRules(const TFormClassRules* rules) { FClassRules = rules; }

  // Records what the rules do with every property (the report's details);
  // otherwise only what the follow-ups read is recorded: the properties the
  // rules drop and those that become the connection. Kept across parses.
  void SetRecordAllChanges(bool all) { FRecordAll = all; }
  // What the rules did with the parsed object's properties, in the order
  // they decided (that of the text); TakeChanges hands them over.
  const std::vector<TPropertyChange>& Changes() const { return FChanges; }
  std::vector<TPropertyChange> TakeChanges();

  // Empties everything collected; the new class name and the event stay.
  void Reset();
  // Appends an output property (the value's lines pass into the list's
  // ownership) and counts it in the state. Rewrite hooks add only through it.
  void AddProperty(const std::string& name, std::unique_ptr<TStringList> value);
  // True when `cls` publishes the part of `fullPropName` before its first "."
  // (the whole name without a dot), compared without regard to case.
  static bool ClassHasProperty(const TClassInfo& cls, std::string_view fullPropName);

  // Decides what one property of the parsed object becomes: zero or more
  // AddProperty calls and no other effect, because a property may be
  // converted more than once when the parse backtracks.
  virtual void ConvertProperty(const std::string& propName, const std::string& value);
  // The rewritten object's text, each line ended by LineBreak(); empty when
  // nothing was parsed. The object keeps the indentation of its header line
  // (`level` times two spaces when more than blanks stand before its keyword,
  // 0 for the form's top object); a property the rules leave as it was is
  // its source text, any other goes two spaces further in with its value's
  // lines as they stand; nested objects are their source text.
  virtual void BuildObjectText(int level, std::string& text);

  TFormParseState& FormState() const { return static_cast<TFormParseState&>(State()); }
  // Output properties: name, and an owned TStringList with the value's lines.
  const TStringList& Properties() const { return *FProperties; }
  const TStringList& NestedObjects() const { return *FNestedObjects; }

  // Adds "<*delim>": a run of tabs, line feeds, carriage returns and spaces.
  void GetCharClass(std::string_view name, TCharSet& set, bool& single) const override;

 protected:
  bool ParseNonterminal(std::string_view name) override;
  void BeginParse() override;
  void EndParse(bool& result) override;
  // Accepts the "end" that closes an object or collection item only when no
  // name character follows it, so a first property named like EndMargin is
  // not taken for the object's end.
  bool AcceptLiteral(std::string_view literal, int nextPosition) override;
  // The tracked nonterminals and "<nested_obj>"; everything else only
  // recognises text.
  bool WatchesNonterminal(std::string_view name) const override;
  // The header's parts and a property's name only set the state; a nested
  // object collects its text into a list the state cuts back, and converts
  // none of its properties. A property's value is converted, so it is not
  // quiet.
  bool MatchesQuietly(std::string_view name) const override;
  // Loops written out for <name>, <prop_name>, <number>, <string>,
  // <string2>, lists of strings and numbers and the common spellings of
  // <value>, which hold no "end" literal; a subclass that rejects other
  // literals in AcceptLiteral must drop them.
  TDirectRecogniser DirectRecogniser(std::string_view name) const override;

  // Helpers of the rewrite rules.
  // What a rule file's rules for `className` do with a property (None
  // without class rules); see TPropertyRuleTable::Apply.
  TPropertyRuleAction ApplyPropertyRules(std::string_view className, std::string_view propName,
                                         std::string& newName, std::string* ruleName) const;
  // An empty list for a property's value lines: one the parser took back
  // from a property it dropped or cut back when there is one, so that a
  // converted object costs no list allocations once a few have been parsed.
  std::unique_ptr<TStringList> NewValueLines();
  // Adds a property with the lines of `value`. Under the name and with the
  // value of the property being converted, it is written as its source text.
  void KeepProperty(const std::string& name, const std::string& value);
  // Adds the property under `newName` with its value and records it: kept
  // under its own name, else renamed by `rule`.
  void WriteProperty(const std::string& propName, const std::string& newName,
                     const std::string& value, std::string_view rule = {});
  // Records the property as dropped by `rule`; nothing is written.
  void DropProperty(const std::string& propName, const std::string& value, std::string rule);
  // True when a change of that kind is recorded (rules build a rule's name
  // only then).
  bool Records(TPropertyAction action) const {
    return FRecordAll || action == TPropertyAction::Dropped;
  }
  // Records a change of the property being converted, or with `atObject` of
  // the object itself (an added property; its Position stays 0).
  void NoteChange(TPropertyChange change, bool atObject = false);
  // Connection parameters of a string list value ("Params.Strings") that
  // become properties: the parameter's name and the property's.
  struct TParamProperty {
    const char* Param;
    const char* Property;
  };
  // Reads the list's items whole (parts joined by "+" included) and adds,
  // for each entry in order, the property with the value of the first item
  // whose name matches (without regard to case) as one string, when that
  // value is not empty. Each item is recorded as moved by `rule` to its
  // property, or as dropped when it went nowhere and held a value.
  void AddParamProperties(const std::string& propName, const std::string& value,
                          std::initializer_list<TParamProperty> params, const char* rule);
  // The owner's mapping of a value (empty when the event is not set).
  std::string ConvertValue(const std::string& propName, const std::string& value) const;
  // Maps a "DatabaseName" value (quotes removed) through the event and adds
  // it as "Connection"; false, adding nothing, when the mapping is empty.
  bool AddConnection(const std::string& propName, const std::string& value);
  // True when the target class keeps the property (the last BDE rule).
  bool TargetClassKeeps(const std::string& propName) const;

  std::unique_ptr<TStringList> FNestedObjects;
  std::string FNewClassName;
  const TFormClassRules* FClassRules = nullptr;
  TConvertValueEvent FOnConvertValue;
  std::unique_ptr<TStringList> FProperties;
  std::string FLineBreak = "\r\n";
  std::vector<TPropertyChange> FChanges;
  int FChangeTotal = 0;  // FChanges' size, read on every state restore
  bool FRecordAll = false;
  int FPropertyPosition = 0;  // where the property being converted begins
  int FPropertyEnd = 0;       // where its value ends

 private:
  friend class TFormParseState;
  enum class TTracked { None, ObjName, ObjType, FullPropName, PropValue, Keyword, NestedObj };
  static TTracked Classify(std::string_view name);
  void AddRules();
  void TakeToken(TTracked kind);
  void SetName(std::string& name, TTextSpan& nameSpan, const TTextSpan& span);
  bool ParseInnerObject(std::string_view name);
  void BeginNestedObject();
  void EndNestedObject(bool matched);
  void CutBack(int propCount, int nestedCount, int changeCount);
  // Takes the value lists of the output properties from `from` on back for
  // reuse and cuts the property list back to `from` entries.
  void RecycleProperties(int from);
  // The property being converted from its line's start to its value's end,
  // none when more than blanks stand before it on its line.
  TTextSpan PropertySource() const;
  // The indentation of the object's header line in the text, or `level`
  // times two spaces when more than blanks stand before its keyword there.
  std::string ObjectIndent(int level) const;
  void AppendOutputProperty(std::string& text, std::string_view indent, int index) const;
  void NoteParam(const std::string& propName, const TFormString& item, const TParamProperty* target,
                 const TFormString& value, const char* rule);

  struct TInnerObject {
    unsigned Generation = 0;
    int Position = 0;
    int End = 0;  // 0 when no object matched there
  };
  std::vector<TInnerObject> FInnerObjects;
  // Where each collected nested object begins, in text order (so ascending):
  // an object is collected once per position, never merged with another
  // whose text happens to be equal.
  std::vector<int> FNestedStarts;
  std::string_view FParsedText;  // the text of the last successful parse
  // Per output property, its source text when it is written unchanged
  // (length 0: written from its name and value lines).
  std::vector<TTextSpan> FPropertySources;
  unsigned FGeneration = 0;
  // Emptied value lists for NewValueLines.
  std::vector<std::unique_ptr<TStringList>> FSpareLines;
  // The name and value of the property being converted, reused across
  // properties so that their buffers are not allocated again each time.
  std::string FConvertName;
  std::string FConvertValue;
};

// A form parser class: creates a parser of that class with the given state class.
using TFormParserClass = std::unique_ptr<TFormParser> (*)(TParseStateClass);

// Value-text helpers shared by the rule sets.
// The lines of a value text, split at CR LF, CR or LF; an empty text has none.
std::unique_ptr<TStringList> ValueLines(const std::string& text);

}  // namespace migwizard
