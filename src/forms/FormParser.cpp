#include "forms/FormParser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

#include "formstream/FormStringValue.h"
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

// The character classes of the form text, one byte of flags per character.
enum : std::uint8_t { ClassLetter = 1, ClassDigit = 2, ClassDelim = 4, ClassHex = 8 };

constexpr std::array<std::uint8_t, 256> MakeCharClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c)
    classes[c] = classes[c - 'a' + 'A'] = ClassLetter;
  classes['_'] = ClassLetter;
  for (int c = '0'; c <= '9'; ++c)
    classes[c] = ClassDigit | ClassHex;
  for (int c = 'a'; c <= 'f'; ++c) {
    classes[c] |= ClassHex;
    classes[c - 'a' + 'A'] |= ClassHex;
  }
  for (char c : {'\t', '\n', '\r', ' '})
    classes[static_cast<unsigned char>(c)] = ClassDelim;
  return classes;
}

constexpr std::array<std::uint8_t, 256> CharClasses = MakeCharClasses();

bool InClass(char c, std::uint8_t flags) {
  return (CharClasses[static_cast<unsigned char>(c)] & flags) != 0;
}

bool IsDelim(char c) {
  return InClass(c, ClassDelim);
}

bool IsNameChar(char c) {
  return InClass(c, ClassLetter | ClassDigit);
}

// ---- Recognisers of the hottest value rules ---------------------------------
//
// What ordered choice over the prepared alternatives of <name>, <prop_name>,
// <number>, <string>, <string2>, the lists and <value> reaches, written out as loops over the
// text: the position after the match (1-based), 0 when there is none, or -1
// where <value> leaves the position to its rule. Classes match the longest
// run, literals without regard to case, and no literal in these rules is
// "end", so AcceptLiteral accepts them all.

bool IsLetter(char c) {
  return InClass(c, ClassLetter);
}

bool IsDigitChar(char c) {
  return InClass(c, ClassDigit);
}

// The end of the run of digits at `at` (0-based).
std::size_t DigitsEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigitChar(text[at]))
    ++at;
  return at;
}

bool LetterAt(std::string_view text, std::size_t at, char lower) {
  return at < text.size() && (text[at] == lower || text[at] == lower - ('a' - 'A'));
}

// A letter and the run of letters and digits after it; ends are 0-based,
// npos when nothing matches.
std::size_t NameEnd(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsLetter(text[at]))
    return std::string_view::npos;
  ++at;
  while (at < text.size() && IsNameChar(text[at]))
    ++at;
  return at;
}

// <int>: an optional sign and digits.
std::size_t IntEnd(std::string_view text, std::size_t at) {
  if (at < text.size() && (text[at] == '-' || text[at] == '+'))
    ++at;
  const std::size_t end = DigitsEnd(text, at);
  return end > at ? end : std::string_view::npos;
}

int RecogniseName(std::string_view text, int position) {
  const std::size_t end = NameEnd(text, static_cast<std::size_t>(position) - 1);
  return end == std::string_view::npos ? 0 : static_cast<int>(end) + 1;
}

// Names joined by dots; a dot not followed by a name is left out.
int RecognisePropName(std::string_view text, int position) {
  std::size_t end = NameEnd(text, static_cast<std::size_t>(position) - 1);
  if (end == std::string_view::npos)
    return 0;
  while (end < text.size() && text[end] == '.') {
    const std::size_t next = NameEnd(text, end + 1);
    if (next == std::string_view::npos)
      break;
    end = next;
  }
  return static_cast<int>(end) + 1;
}

// An optional sign and digits, then an exponent, or a fraction with an
// optional exponent; an exponent or fraction that is not complete is left out.
int RecogniseNumber(std::string_view text, int position) {
  std::size_t at = static_cast<std::size_t>(position) - 1;
  if (at < text.size() && (text[at] == '-' || text[at] == '+'))
    ++at;
  const std::size_t digits = DigitsEnd(text, at);
  if (digits == at)
    return 0;
  std::size_t end = digits;
  if (LetterAt(text, digits, 'e') && IntEnd(text, digits + 1) != std::string_view::npos) {
    end = IntEnd(text, digits + 1);
  } else if (digits < text.size() && text[digits] == '.') {
    const std::size_t fraction = DigitsEnd(text, digits + 1);
    if (fraction > digits + 1) {
      end = fraction;
      if (LetterAt(text, fraction, 'e') && IntEnd(text, fraction + 1) != std::string_view::npos)
        end = IntEnd(text, fraction + 1);
    }
  }
  return static_cast<int>(end) + 1;
}

// The longest run of pieces: a quoted run of characters other than the
// quote and NUL, two quotes, or "#" and digits.
int RecogniseString(std::string_view text, int position) {
  const std::size_t start = static_cast<std::size_t>(position) - 1;
  std::size_t at = start;
  while (at < text.size()) {
    if (text[at] == '#') {
      const std::size_t end = DigitsEnd(text, at + 1);
      if (end == at + 1)
        break;
      at = end;
    } else if (text[at] == '\'') {
      std::size_t end = at + 1;
      while (end < text.size() && text[end] != '\'' && text[end] != '\0')
        ++end;
      if (end > at + 1 && end < text.size() && text[end] == '\'')
        at = end + 1;
      else if (at + 1 < text.size() && text[at + 1] == '\'')
        at += 2;
      else
        break;
    } else {
      break;
    }
  }
  return at > start ? static_cast<int>(at) + 1 : 0;
}

std::size_t DelimsEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDelim(text[at]))
    ++at;
  return at;
}

// Strings joined by "+", blanks allowed around it, from the first string's
// end (1-based) on: the end of the last string of the longest chain, and
// whether any string was joined.
int JoinedEnd(std::string_view text, int end, bool& joined) {
  joined = false;
  for (;;) {
    const std::size_t plus = DelimsEnd(text, static_cast<std::size_t>(end) - 1);
    if (plus >= text.size() || text[plus] != '+')
      return end;
    const int next = RecogniseString(text, static_cast<int>(DelimsEnd(text, plus + 1)) + 1);
    if (next == 0)
      return end;
    end = next;
    joined = true;
  }
}

// A string and the strings joined to it; after leading blanks at least one
// must be joined.
int RecogniseString2(std::string_view text, int position) {
  const std::size_t at = static_cast<std::size_t>(position) - 1;
  const bool blank = at < text.size() && IsDelim(text[at]);
  const int first = RecogniseString(text, static_cast<int>(DelimsEnd(text, at)) + 1);
  if (first == 0)
    return 0;
  bool joined = false;
  const int end = JoinedEnd(text, first, joined);
  return joined || !blank ? end : 0;
}

// The position after the blanks at `position` (1-based), or 0 when there
// are none.
int BlanksEnd(std::string_view text, int position) {
  const std::size_t at = static_cast<std::size_t>(position) - 1;
  const std::size_t end = DelimsEnd(text, at);
  return end > at ? static_cast<int>(end) + 1 : 0;
}

bool CharAt(std::string_view text, int position, char c) {
  const std::size_t at = static_cast<std::size_t>(position) - 1;
  return at < text.size() && text[at] == c;
}

// <string_list>, <number_list>, <col_items>, <hex_list>: items separated by blanks, taken two at a
// time; blanks after the last item are taken when an odd number of items
// is left after the first.
template <typename TItemEnd>
int ItemListEnd(std::string_view text, int position, const TItemEnd& item) {
  int end = item(position);
  if (end == 0)
    return 0;
  for (;;) {
    const int blank = BlanksEnd(text, end);
    if (blank == 0)
      return end;
    const int second = item(blank);
    if (second == 0)
      return blank;
    const int more = BlanksEnd(text, second);
    const int next = more == 0 ? 0 : item(more);
    if (next == 0)
      return second;
    end = next;
  }
}

template <int (*Item)(std::string_view, int)>
int ItemListOf(std::string_view text, int position) {
  return ItemListEnd(text, position, [text](int from) { return Item(text, from); });
}

// The rest of a parenthesised list after its first item, which ends at
// `first`: blanks and more items, each with or without blanks after it,
// then ")".
template <int (*Item)(std::string_view, int)>
int ListCloseEnd(std::string_view text, int first) {
  const int blank = BlanksEnd(text, first);
  if (blank != 0) {
    const int items = ItemListOf<Item>(text, blank);
    if (items != 0) {
      const int after = BlanksEnd(text, items);
      if (after != 0 && CharAt(text, after, ')'))
        return after + 1;
      if (CharAt(text, items, ')'))
        return items + 1;
    }
    if (CharAt(text, blank, ')'))
      return blank + 1;
  }
  return CharAt(text, first, ')') ? first + 1 : 0;
}

// <strings>, <numbers>: "(", the first item at once or after blanks, the
// rest of the list; or "(", blanks if any, and ")".
template <int (*Item)(std::string_view, int)>
int RecogniseList(std::string_view text, int position) {
  if (!CharAt(text, position, '('))
    return 0;
  const int inside = position + 1;
  const int first = Item(text, inside);
  const int end = first == 0 ? 0 : ListCloseEnd<Item>(text, first);
  if (end != 0)
    return end;
  const int blank = BlanksEnd(text, inside);
  if (blank != 0) {
    const int item = Item(text, blank);
    const int close = item == 0 ? 0 : ListCloseEnd<Item>(text, item);
    if (close != 0)
      return close;
    if (CharAt(text, blank, ')'))
      return blank + 1;
  }
  return CharAt(text, inside, ')') ? inside + 1 : 0;
}

// A recognition by the loops that follows values into collection items, up
// to MaxLoopNesting levels; Undecided once it met a value nested deeper.
struct TLoopScan {
  std::string_view Text;
  int Nesting = 0;
  bool Undecided = false;
};

constexpr int MaxLoopNesting = 32;

int ValueEnd(TLoopScan& scan, int position);

// Whether `word` (lower case) is at `position`, in any letter case.
bool WordAt(std::string_view text, int position, std::string_view word) {
  const std::size_t at = static_cast<std::size_t>(position) - 1;
  if (at + word.size() > text.size())
    return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (LowCaseChar(text[at + i]) != word[i])
      return false;
  }
  return true;
}

// <*hexs>: a run of hexadecimal digits.
int HexsEnd(std::string_view text, int position) {
  std::size_t at = static_cast<std::size_t>(position) - 1;
  const std::size_t start = at;
  while (at < text.size() && InClass(text[at], ClassHex))
    ++at;
  return at > start ? static_cast<int>(at) + 1 : 0;
}

// From the first item at `position` on: `close`; blanks and `close`;
// blanks, more items and `close`; the same with blanks before `close`.
template <typename TItemEnd>
int BracketedItemsEnd(std::string_view text, int position, char close, const TItemEnd& item) {
  const int first = item(position);
  if (first == 0)
    return 0;
  if (CharAt(text, first, close))
    return first + 1;
  const int blank = BlanksEnd(text, first);
  if (blank == 0)
    return 0;
  if (CharAt(text, blank, close))
    return blank + 1;
  const int items = ItemListEnd(text, blank, item);
  if (items == 0)
    return 0;
  if (CharAt(text, items, close))
    return items + 1;
  const int after = BlanksEnd(text, items);
  return after != 0 && CharAt(text, after, close) ? after + 1 : 0;
}

// <collection>, <binary>: `open`, then `close` at once, items, blanks and
// `close`, or blanks and items.
template <typename TItemEnd>
int BracketedEnd(std::string_view text, int position, char open, char close, const TItemEnd& item) {
  if (!CharAt(text, position, open))
    return 0;
  const int inside = position + 1;
  if (CharAt(text, inside, close))
    return inside + 1;
  const int end = BracketedItemsEnd(text, inside, close, item);
  if (end != 0)
    return end;
  const int blank = BlanksEnd(text, inside);
  if (blank == 0)
    return 0;
  if (CharAt(text, blank, close))
    return blank + 1;
  return BracketedItemsEnd(text, blank, close, item);
}

// <set_items>: names separated by commas, blanks allowed around them; a comma
// not followed by a name is left out.
int SetItemsEnd(std::string_view text, int position) {
  int end = RecogniseName(text, position);
  while (end != 0) {
    const std::size_t comma = DelimsEnd(text, static_cast<std::size_t>(end) - 1);
    if (comma >= text.size() || text[comma] != ',')
      break;
    const int next = RecogniseName(text, static_cast<int>(DelimsEnd(text, comma + 1)) + 1);
    if (next == 0)
      break;
    end = next;
  }
  return end;
}

// "]" at `end`, or after blanks there.
int SetCloseEnd(std::string_view text, int end) {
  if (CharAt(text, end, ']'))
    return end + 1;
  const int blank = BlanksEnd(text, end);
  return blank != 0 && CharAt(text, blank, ']') ? blank + 1 : 0;
}

// <set>: "[" and "]", with items, blanks before them, or both between.
int SetEnd(std::string_view text, int position) {
  if (!CharAt(text, position, '['))
    return 0;
  const int inside = position + 1;
  if (CharAt(text, inside, ']'))
    return inside + 1;
  const int items = SetItemsEnd(text, inside);
  const int end = items == 0 ? 0 : SetCloseEnd(text, items);
  if (end != 0)
    return end;
  const int blank = BlanksEnd(text, inside);
  if (blank == 0)
    return 0;
  if (CharAt(text, blank, ']'))
    return blank + 1;
  const int later = SetItemsEnd(text, blank);
  return later == 0 ? 0 : SetCloseEnd(text, later);
}

// <item_prop>: a property name, "=" and a value, blanks allowed on either
// side of the "=".
int ItemPropEnd(TLoopScan& scan, int position) {
  const std::string_view text = scan.Text;
  const int name = RecognisePropName(text, position);
  if (name == 0)
    return 0;
  for (const int equals : {name, BlanksEnd(text, name)}) {
    if (equals == 0 || !CharAt(text, equals, '='))
      continue;
    const int value = ValueEnd(scan, equals + 1);
    if (value != 0)
      return value;
    const int blank = BlanksEnd(text, equals + 1);
    const int spaced = blank == 0 ? 0 : ValueEnd(scan, blank);
    if (spaced != 0)
      return spaced;
  }
  return 0;
}

// <item_props>: blanks alone, or item properties each followed by blanks.
int ItemPropsEnd(TLoopScan& scan, int position) {
  const int blank = BlanksEnd(scan.Text, position);
  if (blank != 0)
    return blank;
  int end = ItemPropEnd(scan, position);
  end = end == 0 ? 0 : BlanksEnd(scan.Text, end);
  while (end != 0) {
    const int prop = ItemPropEnd(scan, end);
    const int next = prop == 0 ? 0 : BlanksEnd(scan.Text, prop);
    if (next == 0)
      break;
    end = next;
  }
  return end;
}

// <col_item>: "item", blanks, item properties and an "end" that no name
// character follows (AcceptLiteral).
int CollectionItemEnd(TLoopScan& scan, int position) {
  const std::string_view text = scan.Text;
  if (!WordAt(text, position, "item"))
    return 0;
  const int blank = BlanksEnd(text, position + 4);
  const int props = blank == 0 ? 0 : ItemPropsEnd(scan, blank);
  if (props == 0 || !WordAt(text, props, "end"))
    return 0;
  const int end = props + 3;
  return static_cast<std::size_t>(end) <= text.size() && IsNameChar(text[end - 1]) ? 0 : end;
}

int CollectionEnd(TLoopScan& scan, int position) {
  if (scan.Nesting >= MaxLoopNesting) {
    scan.Undecided = true;
    return 0;
  }
  ++scan.Nesting;
  const int end = BracketedEnd(scan.Text, position, '<', '>',
                               [&scan](int from) { return CollectionItemEnd(scan, from); });
  --scan.Nesting;
  return end;
}

// By the first character: a string (joined strings after blanks), a date or
// a number, a list of strings or else of numbers, a set, a collection, binary
// data, a qualified name or a name. Values nested in collection items deeper
// than MaxLoopNesting are left to the rule, whose depth is bounded.
int ValueEnd(TLoopScan& scan, int position) {
  const std::string_view text = scan.Text;
  const std::size_t at = static_cast<std::size_t>(position) - 1;
  if (at >= text.size())
    return 0;
  const char first = text[at];
  if (IsDelim(first))
    return RecogniseString2(text, position);
  if (first == '\'' || first == '#')
    return RecogniseString(text, position);
  if (IsDigitChar(first)) {
    const std::size_t digits = DigitsEnd(text, at);
    if (LetterAt(text, digits, 'd'))
      return static_cast<int>(digits) + 2;
    return RecogniseNumber(text, position);
  }
  if (first == '-' || first == '+')
    return RecogniseNumber(text, position);
  if (first == '(') {
    const int strings = RecogniseList<RecogniseString2>(text, position);
    return strings != 0 ? strings : RecogniseList<RecogniseNumber>(text, position);
  }
  if (first == '[')
    return SetEnd(text, position);
  if (first == '{')
    return BracketedEnd(text, position, '{', '}', [text](int from) { return HexsEnd(text, from); });
  if (first == '<')
    return CollectionEnd(scan, position);
  const std::size_t name = NameEnd(text, at);
  if (name == std::string_view::npos)
    return 0;
  if (name < text.size() && text[name] == '.') {
    const std::size_t qualified = NameEnd(text, name + 1);
    if (qualified != std::string_view::npos)
      return static_cast<int>(qualified) + 1;
  }
  return static_cast<int>(name) + 1;
}

// <keyword>: "object", "inline" or "inherited", in any letter case.
int RecogniseKeyword(std::string_view text, int position) {
  for (std::string_view keyword : {"object", "inline", "inherited"}) {
    if (WordAt(text, position, keyword))
      return position + static_cast<int>(keyword.size());
  }
  return 0;
}

int RecogniseValue(std::string_view text, int position) {
  TLoopScan scan{text};
  const int end = ValueEnd(scan, position);
  return scan.Undecided ? -1 : end;
}

TCharSet DelimSet() {
  TCharSet set;
  for (char c : {'\t', '\n', '\r', ' '})
    set.set(static_cast<unsigned char>(c));
  return set;
}

}  // namespace

// ---- State ------------------------------------------------------------------

std::unique_ptr<TParseState> TFormParseState::Create(TLL1Parser& parser) {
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
    : TLL1Parser(stateClass),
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
  TLL1Parser::GetCharClass(name, set, single);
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
  if (!result)
    Reset();
}

void TFormParser::AddProperty(const std::string& name, std::unique_ptr<TStringList> value) {
  FProperties->AddObject(name, std::move(value));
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
  return !IsNameChar(FText[nextPosition - 1]);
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
  struct TEntry {
    std::string_view Name;
    TDirectRecogniser Recogniser;
  };
  static constexpr TEntry Recognisers[] = {
      {"<name>", RecogniseName},
      {"<prop_name>", RecognisePropName},
      {"<number>", RecogniseNumber},
      {"<string>", RecogniseString},
      {"<string2>", RecogniseString2},
      {"<value>", RecogniseValue},
      {"<keyword>", RecogniseKeyword},
      {"<strings>", RecogniseList<RecogniseString2>},
      {"<numbers>", RecogniseList<RecogniseNumber>},
      {"<string_list>", ItemListOf<RecogniseString2>},
      {"<number_list>", ItemListOf<RecogniseNumber>},
  };
  for (const TEntry& entry : Recognisers) {
    if (entry.Name == name)
      return entry.Recogniser;
  }
  return TLL1Parser::DirectRecogniser(name);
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
  const bool matched = TLL1Parser::ParseNonterminal(name);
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
  const bool matched = TLL1Parser::ParseNonterminal(name);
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
  // The nested object's text starts with the indentation of its first line.
  state.NestedStart = state.Position;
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
  while (end > state.NestedStart && IsDelim(FText[end - 2]))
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
}

void TFormParser::WriteProperty(const std::string& propName, const std::string& newName,
                                const std::string& value, std::string_view rule) {
  KeepProperty(newName, value);
  if (!FRecordAll)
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
  if (Records(TPropertyAction::Moved))
    NoteChange({TPropertyAction::Moved, propName, "Connection", value, connection,
                "built-in: alias lookup"});
  return true;
}

bool TFormParser::TargetClassKeeps(const std::string& propName) const {
  const TClassInfo* cls = GetClass(FNewClassName);
  if (cls == nullptr || ClassHasProperty(*cls, propName))
    return true;
  return propName == "Left" || propName == "Top";
}

}  // namespace migwizard
