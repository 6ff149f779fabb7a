// Checks a run makes on the files it is given before it converts or replaces
// anything, so that it fails loudly instead of losing or cutting text.
#pragma once

#include <string>
#include <string_view>

#include "rtl/Encoding.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// Refuses (EReplaceError naming it) a path that an undo file line cannot
// hold: an original with "=", or any path with a CR or LF.
void CheckUndoablePath(const std::string& path, bool isOriginal);

// The name of a text encoding the conversion does not read (UTF-16
// big-endian, UTF-32), recognised by its byte-order mark; "" otherwise.
std::string UnsupportedEncoding(std::string_view bytes);

// Refuses (EReplaceError naming the file and the byte offset) text that holds
// a NUL character, which no unit or text form holds.
void CheckNoNul(std::string_view text, const TEncoding& enc, const std::string& fileName);

// Refuses a log file that the tool did not write: anything but a regular file
// at `path`, or a file whose first line is not the log's title.
void CheckLogIsOurs(TFileSystem& fs, const std::string& path, std::string_view title);

}  // namespace migwizard
