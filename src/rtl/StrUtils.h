// Small text helpers shared by every layer: case mapping and case-insensitive
// comparison of 8-bit text, and integer conversion with the runtime's error.
//
// Case mapping is ASCII: names in tables, keywords and literals of the system
// are ASCII, and mapping only "a".."z" keeps comparisons independent of the
// user's locale.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace migwizard {

inline char UpCaseChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
inline char LowCaseChar(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Ordinal comparison after mapping "a".."z" to "A".."Z"; a prefix is the smaller.
// Returns a negative number, zero or a positive number.
int CompareText(std::string_view a, std::string_view b);
// Equal after that mapping. The lengths and the first letters are compared
// here, where most pairs of names already differ, before the call.
inline bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         (a.empty() || (UpCaseChar(a[0]) == UpCaseChar(b[0]) && CompareText(a, b) == 0));
}

// Case-insensitive search of `needle` in `haystack` from `from` (0-based);
// returns std::string::npos when there is none.
std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from = 0);

// True when `text` ends with `suffix`, ignoring case (".PAS" matches "Main.pas").
bool EndsText(std::string_view text, std::string_view suffix);

// `format` with each "%s" or "%d", in order, replaced by the next argument.
// The arguments are inserted as they are, so a "%" in them is kept;
// placeholders beyond the last argument stay as written.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

// A value as a message shows it: whole up to `limit` bytes, otherwise its
// first and last bytes around "...", with the whole length, so a 20 MB line
// never fills a terminal. A UTF-8 character is never cut in two.
std::string Shortened(std::string_view text, std::size_t limit = 240);

// A caption without its "&" accelerator marks. A doubled "&&" is how a
// caption shows a literal ampersand, so it becomes one "&".
std::string RemoveAmpersands(std::string_view caption);

// Converts decimal text (optional sign) to a 32-bit integer; throws EConvertError
// "'<text>' is not a valid integer value" when it is not one or does not fit.
int StrToInt(std::string_view text);

// Converts like StrToInt and returns `fallback` where StrToInt would throw.
int StrToIntDef(std::string_view text, int fallback);

}  // namespace migwizard
