// TFormWalkScanner: the tokens of a form text that the form walk acts on,
// cut exactly as the token scanner (TPasParser) cuts them, with its codes and
// offsets, but without handing out the rest.
//
// The walk acts on object keywords, "item" and "end", strings left without
// their closing quote, and, while it reads an object's header, on every token
// but blanks and comments. Everything else is only stepped over here, in one
// loop over the characters, which makes the walk over the form's unconverted
// objects cheaper than scanning all of its tokens.
#pragma once

#include <cstddef>
#include <string_view>

namespace migwizard {

class TFormWalkScanner {
 public:
  // A scanner over `text` (not copied), before its first token.
  // How the walk between headers reads its blocks of characters: with two
  // table looks per character where the processor can (SSSE3), or by
  // comparisons. Both give the same tokens; the tests run each.
  enum class TBlockReading { Best, Comparisons };

  explicit TFormWalkScanner(std::string_view text, TBlockReading reading = TBlockReading::Best);

  // The next token that matters, with TPasParser's code: with `everyToken`
  // every token but blanks and comments, else keywords and strings without
  // their closing quote only. Tokens other than words, strings and the colon
  // come as TokenSymbol (numbers and other characters included). TokenEnd
  // at the end of the text.
  int Next(bool everyToken);

  std::string_view Token() const {
    return std::string_view(FText.data() + FTokenStart, FPos - FTokenStart);
  }
  // 0-based offset of the last token (the text's length after TokenEnd).
  std::size_t PrevPos() const { return FTokenStart; }
  // False when the last string token ended without its closing quote.
  bool StringClosed() const { return FStringClosed; }
  // Continues from a 0-based offset (at most the text's length).
  void SetPosition(std::size_t offset);

 private:
  int NextToken();
  [[gnu::noinline]] int NextOtherToken(std::size_t start);
  int NextWanted();
  template <class TMasks>
  int NextWantedWith();
#if defined(__SSE2__)
  // NextWanted with all it calls built in, for a processor with SSSE3.
  [[gnu::target("ssse3"), gnu::flatten]] int NextWantedSsse3();
#endif
  template <class TMasks>
  [[gnu::always_inline]] inline bool WantedInBlocks(std::size_t& pos, int& code);
  bool SkipSpecial(std::size_t start, std::size_t& end);
  int Finish(std::size_t start, std::size_t end, int code);
  std::size_t NumberEnd(std::size_t start) const;
  std::size_t StringEnd(std::size_t start, bool& closed) const;
  std::size_t CommentEnd(std::size_t start) const;
  std::size_t BlockEnd(std::size_t from, std::string_view close) const;
  std::size_t LineEnd(std::size_t from) const;

  std::string_view FText;
  std::size_t FPos = 0;
  std::size_t FTokenStart = 0;
  bool FStringClosed = false;
  bool FTableLooks = false;  // blocks are read with SSSE3's table looks
};

}  // namespace migwizard
