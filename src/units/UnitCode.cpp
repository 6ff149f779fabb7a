#include "units/UnitCode.h"

#include <algorithm>

namespace migwizard {

namespace {

// Blanks and comments hold no letters, and a string's bytes do not decide
// where it ends; only the other tokens can be cut differently by another
// letter set.
bool HasHighBytesInCode(const std::vector<TUnitToken>& tokens) {
  return std::any_of(tokens.begin(), tokens.end(), [](const TUnitToken& token) {
    return token.Code != TokenString &&
           std::any_of(token.Text.begin(), token.Text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  });
}

}  // namespace

TUnitCode::TUnitCode(std::string_view text, TLetterSet letters)
    : FText(text),
      FAllTokens(AllUnitTokens(text, letters)),
      FTokens(SignificantOf(FAllTokens)),
      FNames(FTokens),
      FAsciiCode(!HasHighBytesInCode(FTokens)) {}

}  // namespace migwizard
