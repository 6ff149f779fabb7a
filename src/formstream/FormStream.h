// Conversion between the binary component stream of a form ("TPF0" ...) and
// its text form, as Delphi's component streaming writes them.
//
// Binary to text writes Delphi's layout: two spaces per level, CR LF line
// ends, strings wrapped at 64 units with `#n` codes, hex data 32 bytes a line,
// lists, collections, sets, floats with their suffixes, and object headers with
// their inherited/inline keyword and child position. Text to binary reads that
// layout and every other spelling the text form allows, and picks the value
// types Delphi's writer picks (smallest integers; string types as the writer of
// the Unicode IDEs chooses them), so that a stream written the Delphi way comes
// back byte for byte when its floats are spelled exactly.
#pragma once

#include <string>
#include <string_view>

#include "floattext/FloatText.h"
#include "formstream/FormCharset.h"
#include "formstream/FormStreamError.h"

namespace migwizard {

// Converts a binary component stream (starting with "TPF0") into text. Bytes
// after the root object's end are ignored, as Delphi's reader ignores them.
std::string ObjectBinaryToText(std::string_view binary,
                               TFloatSpelling spelling = TFloatSpelling::Delphi);

// Converts the text form of one root object into a binary component stream
// starting with "TPF0". Only blanks may follow the root object's "end". A
// string with a non-ASCII character of UTF-8 text is stored as a Unicode
// string (UTF-8 or wide, whichever is shorter), never as 8-bit bytes.
std::string ObjectTextToBinary(std::string_view text, TFormCharset charset = TFormCharset::Ansi);

// Read the input as the two conversions above do and raise the same
// EFormStreamError for it (message and line alike), building no output: the
// check that a form loads, for a caller that has no use for the other form.
void CheckObjectBinary(std::string_view binary, TFloatSpelling spelling = TFloatSpelling::Delphi);
void CheckObjectText(std::string_view text, TFormCharset charset = TFormCharset::Ansi);

}  // namespace migwizard
