// 8-bit text in the Windows-1252 code page as UTF-8: what a name written in
// an 8-bit unit on a western Windows system reads as on a system whose file
// names are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace migwizard {

// The UTF-8 form of Windows-1252 text. ASCII stays as it is; the five bytes
// the code page leaves undefined become the control codes of their own
// value, as Windows converts them.
std::string Utf8FromWindows1252(std::string_view text);

}  // namespace migwizard
