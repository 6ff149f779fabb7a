// How the quoted text of a text form is held, which the text reader needs
// and the conversions of FormStream.h pass on to it.
#pragma once

namespace migwizard {

// How the quoted text of a text form is held: 8-bit characters of the
// user's code page, or UTF-8 (a form read from a UTF-8 or UTF-16 file, or
// one that starts with the UTF-8 mark).
enum class TFormCharset { Ansi, Utf8 };

}  // namespace migwizard
