// UTF-8 and UTF-16 text at the boundary of the Windows API: the system keeps
// UTF-8 inside and passes file names, arguments and messages to the wide
// (UTF-16) calls of Windows. Built for Windows only (WideTextWindows.cpp).
#pragma once

#include <string>
#include <string_view>

namespace migwizard {

// Invalid UTF-8 bytes become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace migwizard
