/*
 * On Windows, 8-bit text is read in the system ANSI code page and returned as UTF-8.
 */
#include <windows.h>

#include <algorithm>

#include "rtl/AnsiFileName.h"
#include "rtl/WideText.h"

namespace migwizard {

std::string FileNameOfAnsiText(std::string_view text) {
  // All-ASCII text, empty text included, reads the same in any ANSI code page, so it skips
  // conversion.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii)
    return std::string(text);
  const int size = static_cast<int>(text.size());
  // A first call with no buffer gives the UTF-16 length; the second fills a buffer of exactly that
  // size.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return Utf8FromWide(wide);
}

}  // namespace migwizard
