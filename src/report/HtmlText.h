// Text taken from a user's files (names, paths, diff lines, reasons) as it
// may stand in an HTML page: the characters that open markup or end an
// attribute are written as character references, so nothing of a file can
// become part of the page's own markup.
#pragma once

#include <string>
#include <string_view>

namespace migwizard {

// Appends `text` to `out` with & < > " ' escaped.
void AppendEscaped(std::string& out, std::string_view text);

// `text` with & < > " ' escaped.
std::string EscapedHtml(std::string_view text);

}  // namespace migwizard
