#include "units/UnitCode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace migwizard {

namespace {

// True when a byte of `text` is above 0x7F, looked for eight bytes at a time.
bool HasHighBytes(std::string_view text) {
  constexpr std::uint64_t HighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & HighBits) != 0)
      return true;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80)
      return true;
  }
  return false;
}

// Blanks and comments hold no letters, and a string's bytes do not decide
// where it ends; only the other tokens can be cut differently by another
// letter set. Most units have no byte above ASCII anywhere.
bool HasHighBytesInCode(std::string_view text, const std::vector<TUnitToken>& tokens) {
  if (!HasHighBytes(text))
    return false;
  return std::any_of(tokens.begin(), tokens.end(), [](const TUnitToken& token) {
    return token.Code != TokenString &&
           std::any_of(token.Text.begin(), token.Text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  });
}

}  // namespace

TUnitCode::TUnitCode(std::string_view text, TLetterSet letters)
    : TUnitCode(text, UnitTokenLists(text, letters)) {}

TUnitCode::TUnitCode(std::string_view text, TUnitTokenLists tokens)
    : FText(text),
      FAllTokens(std::move(tokens.All)),
      FTokens(std::move(tokens.Significant)),
      FNames(FTokens),
      FAsciiCode(!HasHighBytesInCode(text, FTokens)) {}

}  // namespace migwizard
