/*
 * Writes each part of a component's text form into FText, indenting by two spaces per level.
 * Strings become quoted runs of printable units mixed with #n codes for the other units. A line is
 * full after 64 units and is then continued with " +" on a new line one level deeper. Binary data
 * becomes hex, with 32 bytes on each line once there are at least 32. Items, lists and
 * continuation lines start through NewLine, while headers, property lines and "end" lines write
 * their own indent.
 */
#include "formstream/FormTextWriter.h"

#include <charconv>
#include <cstring>

#include "formstream/FormValueType.h"

namespace migwizard {

namespace {

// A string line holds at most this many units (a #n code counts as one).
constexpr std::size_t UnitsPerLine = 64;
// Binary data of this many bytes or more is moved onto lines of its own, this many bytes to each
// line.
constexpr std::size_t BytesPerLine = 32;
constexpr char HexDigits[] = "0123456789ABCDEF";

// One Extend makes room for all the digits, two per byte, which are then written high half first.
void AppendHex(TOutputBuffer& text, std::string_view bytes) {
  char* out = text.Extend(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    *out++ = HexDigits[value >> 4];
    *out++ = HexDigits[value & 0x0F];
  }
}

// 8-bit text seen as units, each byte one.
struct TBytes {
  std::string_view Data;
  std::size_t size() const { return Data.size(); }
  // Returns unsigned char, so a byte from 128 up is written as a code of 128 to 255 rather than a
  // negative number.
  unsigned char operator[](std::size_t i) const { return static_cast<unsigned char>(Data[i]); }
};

// Appends the plain units [from, to), each one character: bytes in one piece.
void AppendPlain(TOutputBuffer& text, const TBytes& units, std::size_t from, std::size_t to) {
  // Bytes are already single characters, so the whole run is copied as one piece.
  text.Append(units.Data.substr(from, to - from));
}
// Each unit is narrowed to one char. Units only calls this for units its plain test accepted, and
// all of those fit in a byte.
void AppendPlain(TOutputBuffer& text, std::u16string_view units, std::size_t from, std::size_t to) {
  char* out = text.Extend(to - from);
  for (std::size_t i = from; i < to; ++i)
    *out++ = static_cast<char>(units[i]);
}

}  // namespace

void TFormTextWriter::BeginObject(int level, int flags, std::optional<std::int64_t> childPos,
                                  std::string_view className, std::string_view name) {
  // When both flags are set, ffInherited decides the keyword. A nameless object is written as just
  // its class, as in "object TLabel".
  Indent(level);
  if (flags & ffInherited) {
    FText.Append("inherited ");
  } else if (flags & ffInline) {
    FText.Append("inline ");
  } else {
    FText.Append("object ");
  }
  if (!name.empty()) {
    FText.Append(name);
    FText.Append(": ");
  }
  FText.Append(className);
  Position(childPos);
  FText.Append("\r\n");
}

void TFormTextWriter::EndObject(int level) {
  Indent(level);
  FText.Append("end\r\n");
}

void TFormTextWriter::BeginProperty(int level, std::string_view name) {
  constexpr std::string_view Equals = " = ";
  Indent(level);
  // The name and " = " are written together into a single room taken from one Extend.
  char* const out = FText.Extend(name.size() + Equals.size());
  CopyBytes(out, name);
  std::memcpy(out + name.size(), Equals.data(), Equals.size());
}

// Quoted runs of plain units and #n codes for the others, wrapped with " +"
// after every 64 units; a string of more than 64 units starts on a new line.
template <class TUnits, class TPlain>
void TFormTextWriter::Units(const TUnits& units, TPlain plain, int level) {
  // Example from the tests: 63 letters, then CR, then "yy'" make 67 units. Because that is more
  // than 64, the string starts on a new line. The first run takes the 63 letters, and #13 brings
  // the line to 64 units. That full line ends with " +", and "yy" then #39 follow on the next
  // line.
  const std::size_t count = units.size();
  if (count == 0) {
    FText.Append("''");
    return;
  }
  if (count > UnitsPerLine)
    NewLine(level + 1);
  std::size_t pos = 0, lineStart = 0;
  while (pos < count) {
    if (plain(units[pos])) {
      std::size_t end = pos;
      // A run stops at the first unit that is not plain or when the line reaches 64 units, so a
      // long run is split across lines.
      while (end < count && plain(units[end]) && end - lineStart < UnitsPerLine)
        ++end;
      FText.Append('\'');
      AppendPlain(FText, units, pos, end);
      pos = end;
      FText.Append('\'');
    } else {
      FText.Append('#');
      Integer(units[pos++]);
    }
    // A wrap is made only when units remain, so the last line never ends in " +".
    if (pos - lineStart >= UnitsPerLine && pos < count) {
      FText.Append(" +");
      NewLine(level + 1);
      lineStart = pos;
    }
  }
}

void TFormTextWriter::AnsiString(std::string_view bytes, int level) {
  // Units below 32 and the quote become #n codes. Bytes from 128 up are plain and are written raw.
  Units(
      TBytes{bytes}, [](unsigned char byte) { return byte >= 32 && byte != '\''; }, level);
}

void TFormTextWriter::WideString(std::u16string_view units, int level) {
  // Units 32 through 127 are plain except the quote, so 127 stays raw inside the quotes. Every
  // other unit, including those above 127, becomes #n.
  Units(
      units, [](char16_t unit) { return unit >= 32 && unit <= 127 && unit != u'\''; }, level);
}

void TFormTextWriter::Binary(std::string_view bytes, int level) {
  FText.Append('{');
  // Under 32 bytes the hex stays inline, so empty data gives "{}". Otherwise each 32-byte chunk
  // gets its own line at level + 1, and "}" follows the last chunk directly.
  if (bytes.size() < BytesPerLine) {
    AppendHex(FText, bytes);
  } else {
    for (std::size_t pos = 0; pos < bytes.size(); pos += BytesPerLine) {
      NewLine(level + 1);
      AppendHex(FText, bytes.substr(pos, BytesPerLine));
    }
  }
  FText.Append('}');
}

void TFormTextWriter::SetMember(bool first, std::string_view name) {
  // Every member except the first is preceded by ", ".
  if (!first)
    FText.Append(", ");
  FText.Append(name);
}

void TFormTextWriter::BeginItem(int itemLevel, std::optional<std::int64_t> order) {
  // Each item starts on a new line at its own level, whether it follows "<" or the previous item's
  // "end".
  NewLine(itemLevel);
  FText.Append("item");
  Position(order);
  FText.Append("\r\n");
}

void TFormTextWriter::EndItem(int itemLevel) {
  // No line end follows "end". The next item's NewLine or ">" comes straight after it.
  Indent(itemLevel);
  FText.Append("end");
}

void TFormTextWriter::Integer(std::int64_t value) {
  // 24 characters are more than the 20 that the lowest int64 needs with its sign, so to_chars
  // always fits.
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  FText.Append(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

// " [n]" after a header or "item" that has a position.
void TFormTextWriter::Position(std::optional<std::int64_t> position) {
  // A position that is absent writes nothing, not even the blank.
  if (!position)
    return;
  FText.Append(" [");
  Integer(*position);
  FText.Append(']');
}

void TFormTextWriter::NewLine(int level) {
  // CR LF, then the next line's indent.
  FText.Append("\r\n");
  Indent(level);
}

}  // namespace migwizard
