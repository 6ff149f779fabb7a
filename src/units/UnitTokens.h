// The significant tokens of a unit (no blanks, no comments), each with its
// code, its text and its offset, for the scans that read a unit as a whole
// before it is rewritten.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "rtl/StrUtils.h"
#include "scanner/Parser.h"

namespace migwizard {

struct TUnitToken {
  int Code = 0;
  std::string_view Text;  // a view of the unit's text
  std::size_t At = 0;
};

// The tokens of `text` (which the result views) read with its letter set.
std::vector<TUnitToken> SignificantUnitTokens(std::string_view text, TLetterSet letters);

// True for an identifier token spelled `word` in any letter case. Inline:
// the scans ask it of nearly every token, and most differ in length or in
// their first letter (an identifier is never empty).
inline bool IsWord(const TUnitToken& token, std::string_view word) {
  return token.Code == TokenIdent && token.Text.size() == word.size() &&
         UpCaseChar(token.Text[0]) == UpCaseChar(word[0]) && SameText(token.Text, word);
}

}  // namespace migwizard
