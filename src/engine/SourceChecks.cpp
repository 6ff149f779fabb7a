/*
 * Refuses, by throwing EReplaceError, input a run could not handle without losing text: paths an
 * undo line cannot hold, text with a NUL, and a log file the tool did not write; the encoding
 * check only returns a name for the caller to act on. A NUL is reported at its offset in the
 * file's own bytes, which FileOffset works out from the position in the internal text. None of
 * these checks changes a file.
 */
#include "engine/SourceChecks.h"

#include "engine/ReplaceErrors.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextUndoCannotHold =
    "The path \"%s\" cannot be recorded in the undo file (it holds %s); rename it or run "
    "without backups.";
const char* const TextNulByte =
    "File \"%s\" holds a NUL byte at offset %s; it is not a unit or text form that can be "
    "converted.";
const char* const TextLogNotOurs =
    "The log file \"%s\" exists and was not written by this tool; move it away or turn the "
    "log off.";

// The offset in the file of the internal text's byte `pos`.
std::size_t FileOffset(std::string_view text, std::size_t pos, const TEncoding& enc) {
  // Non-Unicode kinds map one internal byte to one file byte, so the offset is the preamble's size
  // plus pos (a preamble of 2 and pos 10 give 12); Unicode kinds re-encode the text before pos and
  // count its bytes.
  const std::size_t preamble = EncodingPreamble(enc).size();
  if (enc.Kind != TEncodingKind::Unicode)
    return preamble + pos;
  return preamble + EncodeText(text.substr(0, pos), enc).size();
}

}  // namespace

void CheckUndoablePath(const std::string& path, bool isOriginal) {
  std::string what;
  // Each undo line is one original=backup pair, so a CR or LF in either path would split it across
  // lines; "=" is refused only in the original, the part before the separator.
  if (path.find_first_of("\r\n") != std::string::npos)
    what = "a line break";
  else if (isOriginal && path.find('=') != std::string::npos)
    what = "\"=\"";
  if (!what.empty())
    throw EReplaceError(FormatText(TextUndoCannotHold, {path, what}));
}

std::string UnsupportedEncoding(std::string_view bytes) {
  // The 4-byte marks are built with explicit lengths because they contain NUL bytes, which would
  // end a plain C string.
  if (bytes.starts_with(std::string_view("\xFF\xFE\x00\x00", 4)))
    return "UTF-32 little-endian";
  if (bytes.starts_with(std::string_view("\x00\x00\xFE\xFF", 4)))
    return "UTF-32 big-endian";
  if (bytes.starts_with("\xFE\xFF"))
    return "UTF-16 big-endian";
  return std::string();
}

void CheckNoNul(std::string_view text, const TEncoding& enc, const std::string& fileName) {
  // Only the first NUL is reported.
  const auto at = text.find('\0');
  if (at != std::string_view::npos)
    throw EReplaceError(
        FormatText(TextNulByte, {fileName, std::to_string(FileOffset(text, at, enc))}));
}

void CheckLogIsOurs(TFileSystem& fs, const std::string& path, std::string_view title) {
  const TFileKind kind = fs.KindOf(path);
  // No file yet: the run will write a new log.
  if (kind == TFileKind::fkNone)
    return;
  if (kind == TFileKind::fkRegular) {
    const std::string content = fs.ReadFile(path);
    // An empty file or one starting with the title is taken as the tool's own log; a folder or
    // other non-regular entry falls through to the error.
    if (content.empty() || content.starts_with(title))
      return;
  }
  throw EReplaceError(FormatText(TextLogNotOurs, {path}));
}

}  // namespace migwizard
