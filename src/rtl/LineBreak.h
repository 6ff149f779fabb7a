// The line break a text is written with, so that lines added to it follow
// the file's own convention (an LF-only file stays LF-only).
#pragma once

#include <cstddef>
#include <string_view>

namespace migwizard {

// The first line break of the text: "\r\n", "\n" or "\r"; "\r\n" when the
// text has none.
std::string_view LineBreakOf(std::string_view text);

// Where the line holding `offset` begins when only spaces and tabs stand
// before `offset` on it (its indentation); npos when anything else does.
std::size_t IndentStart(std::string_view text, std::size_t offset);

// The 1-based line of an offset in a text whose lines end at LF, CR LF or a
// lone CR. It remembers where it stopped, so that asking for offsets in
// ascending order costs one pass over the text.
class TLineCounter {
 public:
  explicit TLineCounter(std::string_view text) : FText(text) {}
  int LineAt(std::size_t offset);

 private:
  std::string_view FText;
  std::size_t FCounted = 0;
  int FLine = 1;
};

}  // namespace migwizard
