// String values of form text taken apart and put back together.
//
// A string value is written as quoted parts and #n character codes, side by
// side or joined by "+" across lines ('abc'#13'def' + 'ghi'); the IDE wraps a
// long string list item that way. The rules that read a value's meaning (a
// connection parameter, a database alias) read it whole through these
// helpers, and a value they write is one valid string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace migwizard {

// One piece of a string value: text that stood between quotes (doubled
// quotes read as one), or a character code as written after "#" ("13",
// "$0D").
struct TFormStringPiece {
  bool IsCode = false;
  std::string Text;
};
using TFormString = std::vector<TFormStringPiece>;

// Reads the string value that starts at `pos` (blanks before it skipped),
// with every part joined by "+"; `pos` ends after its last part. Empty when
// no string stands there.
TFormString ReadFormString(std::string_view text, std::size_t& pos);
// The items of a string list value "( ... )", each item read whole.
std::vector<TFormString> ReadFormStringList(std::string_view value);

// The value's characters: quoted text as it is, a code below 128 as its
// character and any other as the UTF-8 form of its code.
std::string FormStringText(const TFormString& value);
// True when the value holds no character.
bool FormStringEmpty(const TFormString& value);
// The value as one string on one line: quoted text ('It''s') and codes
// (#233) side by side.
std::string FormStringLiteral(const TFormString& value);

// Splits a "name=value" item at its first "=" inside quoted text: the name's
// characters and the value's pieces. False when the item has no "=".
bool SplitFormParam(const TFormString& item, std::string& name, TFormString& value);

}  // namespace migwizard
