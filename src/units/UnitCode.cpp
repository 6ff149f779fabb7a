#include "units/UnitCode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace migwizard {

namespace {

// The offset of the first byte above 0x7F of `text` from `from` on, looked
// for eight bytes at a time; npos when there is none.
std::size_t NextHighByte(std::string_view text, std::size_t from) {
  constexpr std::uint64_t HighBits = 0x8080808080808080u;
  std::size_t i = from;
  for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & HighBits) != 0)
      break;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80)
      return i;
  }
  return std::string_view::npos;
}

// Blanks and comments hold no letters, and a string's bytes do not decide
// where it ends; only the other tokens can be cut differently by another
// letter set. Most units have no byte above ASCII anywhere, and most of the
// rest have them in comments and strings only: each such byte is looked up
// in the tokens (`all`, which joined give the text), and the search goes on
// after the token that holds it.
bool HasHighBytesInCode(std::string_view text, const std::vector<TUnitToken>& all) {
  std::size_t at = NextHighByte(text, 0);
  while (at != std::string_view::npos) {
    const auto after = std::upper_bound(
        all.begin(), all.end(), at,
        [](std::size_t offset, const TUnitToken& token) { return offset < token.At; });
    const TUnitToken& holder = *std::prev(after);
    if (holder.Code != TokenString && IsSignificant(holder))
      return true;
    at = NextHighByte(text, holder.At + holder.Text.size());
  }
  return false;
}

}  // namespace

TUnitCode::TUnitCode(std::string_view text, TLetterSet letters)
    : TUnitCode(text, UnitTokenLists(text, letters)) {}

TUnitCode::TUnitCode(std::string_view text, TUnitTokenLists tokens)
    : FText(text),
      FAllTokens(std::move(tokens.All)),
      FTokens(std::move(tokens.Significant)),
      FNames(FTokens),
      FAsciiCode(!HasHighBytesInCode(text, FAllTokens)) {}

}  // namespace migwizard
