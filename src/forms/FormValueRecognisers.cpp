// Hand-written recognisers of the form grammar's most used rules: loops
// over the text that reach what the grammar's ordered choice over the
// prepared alternatives reaches, for names, numbers, strings, lists and the
// common spellings of values. The compiled matcher calls them in place of
// stepping through the rules; the reference matcher never does, so comparing
// the two checks these loops.
#include "forms/FormValueRecognisers.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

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

}  // namespace

bool IsFormDelim(char c) {
  return IsDelim(c);
}

bool IsFormNameChar(char c) {
  return IsNameChar(c);
}

TDirectRecogniser FormValueRecogniser(std::string_view rule) {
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
    if (entry.Name == rule)
      return entry.Recogniser;
  }
  return nullptr;
}

}  // namespace migwizard
