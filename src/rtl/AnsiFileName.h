// File names spelled in 8-bit text: a unit that is not Unicode names its form
// files in the code page of the system it was written on. POSIX file names
// are bytes and stay as written; Windows names are Unicode, so the bytes are
// read in the system's ANSI code page (AnsiFileNamePosix.cpp,
// AnsiFileNameWindows.cpp).
#pragma once

#include <string>
#include <string_view>

namespace migwizard {

// The UTF-8 file name that 8-bit text names on this platform.
std::string FileNameOfAnsiText(std::string_view text);

}  // namespace migwizard
