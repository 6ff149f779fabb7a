// The line break a text is written with, so that lines added to it follow
// the file's own convention (an LF-only file stays LF-only).
#pragma once

#include <string_view>

namespace migwizard {

// The first line break of the text: "\r\n", "\n" or "\r"; "\r\n" when the
// text has none.
std::string_view LineBreakOf(std::string_view text);

}  // namespace migwizard
