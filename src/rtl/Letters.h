// Which characters are letters, in the two kinds of text the system reads:
// 8-bit text in the Windows-1252 code page, and Unicode text held as UTF-8.
// An identifier goes on over letters, digits and "_"; any other character
// (punctuation, quotes, dashes, spaces of every kind, symbols) ends it, so
// that "TQuery’s" or "«TTable»" hold the names TQuery and TTable.
#pragma once

#include <cstddef>
#include <string_view>

namespace migwizard {

// A letter of Windows-1252: an ASCII letter, or one of the code page's
// accented and other letters (the Win32 IsCharAlphaA of that code page).
bool IsCharAlphaA(unsigned char c);

// A Unicode code point that may stand in a word: an ASCII letter, or a code
// above U+007F outside the punctuation, space and symbol ranges. Marks,
// letters and digits of every script count, as do unassigned codes.
bool IsUnicodeLetter(char32_t code);

// The code point whose UTF-8 form starts at `pos` (< text.size()), and its
// length in bytes. A byte that starts no well-formed sequence is read as a
// character of its own, with the byte as its code, so that text that is not
// valid UTF-8 is still cut somewhere.
std::size_t Utf8CharAt(std::string_view text, std::size_t pos, char32_t& code);

// The end of the UTF-8 character at `pos` when it is a letter; `pos` when it
// is not. A byte that starts no well-formed sequence counts as a letter: it
// belongs to the word it stands in, as every byte above 0x7F once did.
std::size_t Utf8LetterEnd(std::string_view text, std::size_t pos);

}  // namespace migwizard
