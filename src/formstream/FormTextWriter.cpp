#include "formstream/FormTextWriter.h"

#include "formstream/FormValueType.h"

namespace migwizard {

namespace {

// A string line holds at most this many units (a #n code counts as one).
constexpr std::size_t UnitsPerLine = 64;
constexpr std::size_t BytesPerLine = 32;
constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& text, std::string_view bytes) {
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    text += HexDigits[value >> 4];
    text += HexDigits[value & 0x0F];
  }
}

// 8-bit text seen as units, each byte one.
struct TBytes {
  std::string_view Data;
  std::size_t size() const { return Data.size(); }
  unsigned char operator[](std::size_t i) const { return static_cast<unsigned char>(Data[i]); }
};

// Appends the plain units [from, to), each one character: bytes in one piece.
void AppendPlain(std::string& text, const TBytes& units, std::size_t from, std::size_t to) {
  text.append(units.Data, from, to - from);
}
void AppendPlain(std::string& text, std::u16string_view units, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    text += static_cast<char>(units[i]);
}

}  // namespace

void TFormTextWriter::BeginObject(int level, int flags, std::optional<std::int64_t> childPos,
                                  std::string_view className, std::string_view name) {
  Indent(level);
  if (flags & ffInherited) {
    FText += "inherited ";
  } else if (flags & ffInline) {
    FText += "inline ";
  } else {
    FText += "object ";
  }
  if (!name.empty()) {
    FText += name;
    FText += ": ";
  }
  FText += className;
  if (childPos)
    FText += " [" + std::to_string(*childPos) + "]";
  FText += "\r\n";
}

void TFormTextWriter::EndObject(int level) {
  Indent(level);
  FText += "end\r\n";
}

void TFormTextWriter::BeginProperty(int level, std::string_view name) {
  Indent(level);
  FText += name;
  FText += " = ";
}

// Quoted runs of plain units and #n codes for the others, wrapped with " +"
// after every 64 units; a string of more than 64 units starts on a new line.
template <class TUnits, class TPlain>
void TFormTextWriter::Units(const TUnits& units, TPlain plain, int level) {
  const std::size_t count = units.size();
  if (count == 0) {
    FText += "''";
    return;
  }
  if (count > UnitsPerLine)
    NewLine(level + 1);
  std::size_t pos = 0, lineStart = 0;
  while (pos < count) {
    if (plain(units[pos])) {
      std::size_t end = pos;
      while (end < count && plain(units[end]) && end - lineStart < UnitsPerLine)
        ++end;
      FText += '\'';
      AppendPlain(FText, units, pos, end);
      pos = end;
      FText += '\'';
    } else {
      FText += '#' + std::to_string(static_cast<unsigned>(units[pos++]));
    }
    if (pos - lineStart >= UnitsPerLine && pos < count) {
      FText += " +";
      NewLine(level + 1);
      lineStart = pos;
    }
  }
}

void TFormTextWriter::AnsiString(std::string_view bytes, int level) {
  Units(
      TBytes{bytes}, [](unsigned char byte) { return byte >= 32 && byte != '\''; }, level);
}

void TFormTextWriter::WideString(std::u16string_view units, int level) {
  Units(
      units, [](char16_t unit) { return unit >= 32 && unit <= 127 && unit != u'\''; }, level);
}

void TFormTextWriter::Binary(std::string_view bytes, int level) {
  FText += '{';
  if (bytes.size() < BytesPerLine) {
    AppendHex(FText, bytes);
  } else {
    for (std::size_t pos = 0; pos < bytes.size(); pos += BytesPerLine) {
      NewLine(level + 1);
      AppendHex(FText, bytes.substr(pos, BytesPerLine));
    }
  }
  FText += '}';
}

void TFormTextWriter::SetMember(bool first, std::string_view name) {
  if (!first)
    FText += ", ";
  FText += name;
}

void TFormTextWriter::BeginItem(int itemLevel, std::optional<std::int64_t> order) {
  NewLine(itemLevel);
  FText += "item";
  if (order)
    FText += " [" + std::to_string(*order) + "]";
  FText += "\r\n";
}

void TFormTextWriter::EndItem(int itemLevel) {
  Indent(itemLevel);
  FText += "end";
}

void TFormTextWriter::NewLine(int level) {
  FText += "\r\n";
  Indent(level);
}

}  // namespace migwizard
