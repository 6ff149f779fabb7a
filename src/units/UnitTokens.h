// The tokens of a unit, each with its code, its text and its offset: all of
// them for the rewriting, the significant ones (no blanks, no comments) for
// the scans that read a unit as a whole before it is rewritten.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "rtl/StrUtils.h"
#include "scanner/Parser.h"

namespace migwizard {

struct TUnitToken {
  int Code = 0;
  // For a string: false when it ends at its line's end (or the text's)
  // without its closing quote.
  bool Closed = true;
  std::string_view Text;  // a view of the unit's text
  std::size_t At = 0;
};

// Every token of `text` (which the lists view) read with its letter set,
// blanks and comments included, whose texts joined give the text back; and
// the tokens among them that are neither blanks nor comments.
struct TUnitTokenLists {
  std::vector<TUnitToken> All;
  std::vector<TUnitToken> Significant;
};
TUnitTokenLists UnitTokenLists(std::string_view text, TLetterSet letters);
// The tokens of `text` that are neither blanks nor comments.
std::vector<TUnitToken> SignificantUnitTokens(std::string_view text, TLetterSet letters);

inline bool IsSignificant(const TUnitToken& token) {
  return token.Code != TokenBlank && token.Code != TokenComment;
}

// True for an identifier token spelled `word` in any letter case. Inline:
// the scans ask it of nearly every token, and most differ in length or in
// their first letter (an identifier is never empty).
inline bool IsWord(const TUnitToken& token, std::string_view word) {
  return token.Code == TokenIdent && token.Text.size() == word.size() &&
         UpCaseChar(token.Text[0]) == UpCaseChar(word[0]) && SameText(token.Text, word);
}

}  // namespace migwizard
