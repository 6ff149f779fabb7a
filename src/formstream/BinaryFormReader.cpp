/*
 * Turns a binary component stream into calls on a writer by recursive descent. Read checks the
 * signature and hands the root to ReadObject, which reads an optional prefix, the class and the
 * name, then the properties and the nested objects up to a zero byte. Each property value goes to
 * ReadValue, which switches on its type byte to the list, set, collection, float or scalar
 * readers. Every read moves the shared offset FPos through PeekByte, ReadByte or ReadBytes, which
 * test it against the end of FData, so a stream that breaks off fails through Fail at the offset
 * reached. Enter bounds the depth of objects, lists and collections before each one recurses.
 */
#include "formstream/BinaryFormReader.h"

#include <cstdio>

#include "floattext/FloatText.h"
#include "formstream/CharRun.h"
#include "formstream/FormValueType.h"
#include "rtl/Encoding.h"
#include "rtl/LittleEndian.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

// What each byte may be in a name, looked up once per character.
enum TNameChar : std::uint8_t { ncIdentStart = 1, ncDigit = 2, ncIdentChar = 4 };

// Letters, the underscore and every byte from 0x80 up may start and continue a name; digits may
// only continue one; every other byte gets no bits, so a run stops there. Built at compile time,
// so each check is one table index.
constexpr TCharClasses MakeNameChars() {
  TCharClasses chars{};
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80)
      chars[static_cast<std::size_t>(c)] = ncIdentStart | ncIdentChar;
    else if (c >= '0' && c <= '9')
      chars[static_cast<std::size_t>(c)] = ncDigit | ncIdentChar;
  }
  return chars;
}

constexpr TCharClasses NameChars = MakeNameChars();

// The cast to unsigned char keeps the index in 0..255 where char is signed; a byte such as 0xE9
// would otherwise index below the table.
std::uint8_t NameChar(char c) {
  return NameChars[static_cast<unsigned char>(c)];
}
bool IsIdentStart(char c) {
  return (NameChar(c) & ncIdentStart) != 0;
}
bool IsDigit(char c) {
  return (NameChar(c) & ncDigit) != 0;
}

// The end of the run of identifier characters from `pos`.
std::size_t IdentCharsEnd(std::string_view name, std::size_t pos) {
  // Returns `pos` itself when the run is empty or `pos` is already at the end.
  return CharRunEnd(name, pos, NameChars, ncIdentChar);
}

// A run of identifier characters not starting with a digit.
bool IsIdentifier(std::string_view name) {
  // For "a1" the run from index 1 ends at 2, the size, so it passes; "1a" fails at its first byte,
  // and an empty name is refused.
  return !name.empty() && IsIdentStart(name[0]) && IdentCharsEnd(name, 1) == name.size();
}

// Identifiers joined by single dots.
bool IsDottedIdentifier(std::string_view name) {
  // One identifier per pass. For "Font.Name": 'F' starts one, its run ends at the dot at 4, the
  // loop's ++pos moves to 5, 'N' starts the next, and its run ends at 9, the size. A trailing dot
  // or "a..b" leaves pos at the end or on a dot, which fails the start test.
  for (std::size_t pos = 0;; ++pos) {
    if (pos >= name.size() || !IsIdentStart(name[pos]))
      return false;
    pos = IdentCharsEnd(name, pos + 1);
    if (pos == name.size())
      return true;
    if (name[pos] != '.')
      return false;
  }
}

// A set of an integer range stores its members as decimal numbers.
bool IsDecimal(std::string_view name) {
  // "-12" passes, and so does a number with leading zeros; a lone "-" leaves an empty name and is
  // refused.
  if (!name.empty() && name[0] == '-')
    name.remove_prefix(1);
  if (name.empty())
    return false;
  for (const char c : name) {
    if (!IsDigit(c))
      return false;
  }
  return true;
}

// A type byte gives four characters and the terminator, within the eight-byte buffer; 22 gives
// "0x16".
std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// Words that end a property list in the text form, so no property can be
// named so, nor have one as the first part of its dotted name.
bool StartsWithKeyword(std::string_view dottedName) {
  // Each keyword starts with e, o or i: other names are passed at once.
  const char first = dottedName.empty() ? '\0' : static_cast<char>(dottedName[0] | 0x20);
  if (first != 'e' && first != 'o' && first != 'i')
    return false;
  // A keyword counts when it is the whole name or the part before the first dot: "end" and
  // "object.X" match, while "ending" does not, since the byte after "end" is a letter, not a dot.
  for (const std::string_view keyword : {"end", "object", "inherited", "inline"}) {
    const std::size_t length = keyword.size();
    if (dottedName.size() >= length && (dottedName.size() == length || dottedName[length] == '.') &&
        SameText(dottedName.substr(0, length), keyword)) {
      return true;
    }
  }
  return false;
}

// Child positions and collection orders take any of the four integer types.
bool IsIntegerType(std::uint8_t type) {
  return type == vaInt8 || type == vaInt16 || type == vaInt32 || type == vaInt64;
}

}  // namespace

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::Read() {
  // A stream shorter than the signature gives a shorter view, so it fails here at offset 0 rather
  // than at a read.
  if (FData.substr(0, FormSignature.size()) != FormSignature) {
    Fail(0, "the stream does not start with \"TPF0\"");
  }
  FPos = FormSignature.size();
  // Room for the text at once: a form's text is about twice its stream, and
  // pages reserved but never written cost no memory.
  FWriter.Reserve(FData.size() * 3);
  // The root object is level 0; Enter refuses a level of MaxNesting or more.
  ReadObject(0);
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadObject(int level) {
  // The depth is checked before any byte is read, so a deep stream fails before recursing further.
  Enter(level);
  int flags = 0;
  // `flags` stays 0 when no prefix byte comes first.
  const std::optional<std::int64_t> childPos = ReadPrefix(flags);
  const std::string_view className = ReadName(TNameKind::Dotted, "class name");
  const std::size_t nameOffset = FPos;
  // An empty name is allowed; a non-empty one must be a dotted identifier, and a fault cites its
  // length byte.
  const std::string_view name = ReadShortString();
  if (!name.empty() && !IsDottedIdentifier(name))
    Fail(nameOffset, "invalid component name");
  FWriter.BeginObject(level, flags, childPos, className, name);
  ReadProperties(level + 1);
  // Children follow until a zero byte. Each object's own property list also ends with a zero, so a
  // childless object ends in two zeros.
  while (PeekByte() != 0)
    ReadObject(level + 1);
  ReadByte();
  FWriter.EndObject(level);
}

template <class TWriter>
std::optional<std::int64_t> TBinaryFormReaderOf<TWriter>::ReadPrefix(int& flags) {
  // A prefix byte is known by its high nibble; the low nibble holds the flags.
  if ((PeekByte() & 0xF0) != PrefixMark)
    return std::nullopt;
  flags = ReadByte() & 0x0F;
  // Without the child-position flag no integer follows, so the next byte is read as the class
  // name.
  if ((flags & ffChildPos) == 0)
    return std::nullopt;
  const std::size_t offset = FPos;
  const std::uint8_t type = ReadByte();
  if (!IsIntegerType(type))
    Fail(offset, "the child position is not an integer");
  return ReadInteger(type);
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadProperties(int level) {
  while (PeekByte() != 0) {
    const std::size_t offset = FPos;
    const std::string_view name = ReadName(TNameKind::Dotted, "property name");
    // The name is already a valid dotted identifier here; the fault cites its length byte.
    if (StartsWithKeyword(name)) {
      Fail(offset, "the property name " + std::string(name) + " is a keyword of the text form");
    }
    FWriter.BeginProperty(level, name);
    ReadValue(level);
    FWriter.EndProperty();
  }
  ReadByte();
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadValue(int level) {
  const std::size_t offset = FPos;
  const std::uint8_t type = ReadByte();
  // The type byte's offset is kept so that an unknown type is reported where it stands, as at
  // offset 11 in the tests.
  switch (type) {
    case vaList:
      return ReadList(level);
    case vaSet:
      return ReadSet();
    case vaCollection:
      return ReadCollection(level);
    case vaExtended:
    case vaSingle:
    case vaCurrency:
    case vaDate:
    case vaDouble:
      return ReadFloat(type);
    default:
      if (!ReadScalar(type, level))
        Fail(offset, "unknown value type " + Hex(type));
  }
}

// The value types that need no nesting; false for an unknown type.
template <class TWriter>
bool TBinaryFormReaderOf<TWriter>::ReadScalar(std::uint8_t type, int level) {
  // Each case consumes all of its value's bytes, so the next property starts at FPos.
  switch (type) {
    case vaNull:
      FWriter.Word("Null");
      break;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      FWriter.Integer(ReadInteger(type));
      break;
    case vaString:
      FWriter.AnsiString(ReadShortString(), level);
      break;
    case vaLString:
      // A four-byte count, then that many bytes; ReadBytes refuses a count past the end.
      FWriter.AnsiString(ReadBytes(ReadCount()), level);
      break;
    case vaIdent:
      // Checked as a dotted identifier so it can be written bare in the text.
      FWriter.Word(ReadName(TNameKind::Dotted, "identifier"));
      break;
    case vaFalse:
      FWriter.Word("False");
      break;
    case vaTrue:
      FWriter.Word("True");
      break;
    case vaNil:
      FWriter.Word("nil");
      break;
    case vaBinary:
      FWriter.Binary(ReadBytes(ReadCount()), level);
      break;
    case vaWString:
      ReadWideString(level);
      break;
    case vaUTF8String:
      ReadUtf8String(level);
      break;
    default:
      return false;
  }
  return true;
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadFloat(std::uint8_t type) {
  // The offset is that of the first data byte after the type, so a value with no spelling is
  // reported there, at offset 12 in the tests.
  const std::size_t offset = FPos;
  std::string text;
  bool spelled = true;
  if (type == vaExtended) {
    // Extended is ten raw bytes; Double and Date take eight and Single four. Each Spell function
    // returns false when FSpelling allows no exact spelling, but still fills `text`, so the
    // message can show it, for example "(NAN)".
    spelled = SpellExtended(ReadBytes(10), FSpelling, text);
  } else if (type == vaDouble) {
    spelled = SpellDouble(ReadUnsigned(8), FSpelling, text);
  } else if (type == vaSingle) {
    spelled = SpellSingle(static_cast<std::uint32_t>(ReadUnsigned(4)), FSpelling, text);
  } else if (type == vaDate) {
    spelled = SpellDate(ReadUnsigned(8), FSpelling, text);
  } else {
    // Currency is eight signed bytes and always gets a spelling.
    text = SpellCurrency(static_cast<std::int64_t>(ReadUnsigned(8)), FSpelling);
  }
  if (!spelled) {
    Fail(offset, "the floating-point value (" + text + ") has no exact decimal spelling");
  }
  FWriter.Word(text);
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadList(int level) {
  // Items sit one level below the list, so that deeper level is what gets checked.
  Enter(level + 1);
  FWriter.BeginList();
  // A vaNull byte ends the list and is consumed after the loop.
  while (PeekByte() != vaNull) {
    FWriter.ListItem(level + 1);
    ReadValue(level + 1);
  }
  ReadByte();
  FWriter.EndList();
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadSet() {
  FWriter.BeginSet();
  // `first` tells the writer whether a separator goes before the member.
  for (bool first = true; PeekByte() != 0; first = false) {
    FWriter.SetMember(first, ReadName(TNameKind::SetMember, "set member"));
  }
  ReadByte();
  FWriter.EndSet();
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadCollection(int level) {
  Enter(level + 1);
  FWriter.BeginCollection();
  while (PeekByte() != vaNull) {
    const std::size_t offset = FPos;
    // `offset` marks the start of the item, so a missing list byte is reported there, as at offset
    // 12 in the tests.
    std::uint8_t type = ReadByte();
    std::optional<std::int64_t> order;
    // An optional integer order comes first; the list byte then follows it.
    if (IsIntegerType(type)) {
      order = ReadInteger(type);
      type = ReadByte();
    }
    if (type != vaList)
      Fail(offset, "a collection item does not start with a list");
    ReadItem(level + 1, order);
  }
  ReadByte();
  FWriter.EndCollection();
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadItem(int itemLevel, std::optional<std::int64_t> order) {
  FWriter.BeginItem(itemLevel, order);
  // An item's properties end with a zero byte, which ReadProperties consumes.
  ReadProperties(itemLevel + 1);
  FWriter.EndItem(itemLevel);
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadUtf8String(int level) {
  const std::uint32_t count = ReadCount();
  // The offset is taken after the count, so a bad byte is reported where it lies: with the count
  // at 12 to 15, an invalid first byte is at 16.
  const std::size_t offset = FPos;
  std::u16string units;
  // Returns the index of the first invalid byte, or npos when all of them convert.
  const std::size_t bad = Utf8ToUtf16(ReadBytes(count), units, false);
  if (bad != std::string_view::npos)
    Fail(offset + bad, "invalid UTF-8 in a string");
  FWriter.WideString(units, level);
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::ReadWideString(int level) {
  const std::size_t offset = FPos;
  const std::uint32_t count = ReadCount();
  // The count is tested against the remaining bytes halved, before it is doubled, so a huge count
  // fails at its own offset with a string message.
  if (count > (FData.size() - FPos) / 2)
    Fail(offset, "the string runs past the end of the data");
  const std::string_view bytes = ReadBytes(std::size_t{count} * 2);
  // The checker still consumes the bytes, so its offsets match the reader's, but it builds no
  // string.
  if constexpr (!TWriter::Writes)
    return;
  std::u16string units(count, u'\0');
  for (std::size_t i = 0; i < count; ++i) {
    // Each unit is two bytes, low byte first.
    units[i] = static_cast<char16_t>(ReadLittleEndian(bytes.substr(2 * i, 2)));
  }
  FWriter.WideString(units, level);
}

template <class TWriter>
std::uint8_t TBinaryFormReaderOf<TWriter>::ReadByte() {
  // PeekByte fails at the end, so each single-byte read is checked.
  const std::uint8_t byte = PeekByte();
  ++FPos;
  return byte;
}

template <class TWriter>
std::uint8_t TBinaryFormReaderOf<TWriter>::PeekByte() {
  // FPos never passes FData.size(): ReadByte moves it only after this check, and ReadBytes checks
  // before adding.
  if (FPos >= FData.size())
    Fail(FPos, "unexpected end of the data");
  return static_cast<std::uint8_t>(FData[FPos]);
}

template <class TWriter>
std::string_view TBinaryFormReaderOf<TWriter>::ReadBytes(std::size_t count) {
  // The count is compared with the bytes that remain, so the subtraction cannot wrap and a count
  // of 4294967295 is refused.
  if (count > FData.size() - FPos) {
    Fail(FPos, std::to_string(count) + " bytes run past the end of the data");
  }
  const std::string_view bytes(FData.data() + FPos, count);
  FPos += count;
  return bytes;
}

template <class TWriter>
std::uint64_t TBinaryFormReaderOf<TWriter>::ReadUnsigned(int size) {
  // Bytes are combined lowest first, in little-endian order.
  return ReadLittleEndian(ReadBytes(static_cast<std::size_t>(size)));
}

template <class TWriter>
std::uint32_t TBinaryFormReaderOf<TWriter>::ReadCount() {
  return static_cast<std::uint32_t>(ReadUnsigned(4));
}

template <class TWriter>
std::int64_t TBinaryFormReaderOf<TWriter>::ReadInteger(std::uint8_t type) {
  // The casts sign-extend: an Int8 byte 0xFE gives -2. Callers pass only the four integer types,
  // so the default case reads Int64.
  switch (type) {
    case vaInt8:
      return static_cast<std::int8_t>(ReadUnsigned(1));
    case vaInt16:
      return static_cast<std::int16_t>(ReadUnsigned(2));
    case vaInt32:
      return static_cast<std::int32_t>(ReadUnsigned(4));
    default:
      return static_cast<std::int64_t>(ReadUnsigned(8));
  }
}

template <class TWriter>
std::string_view TBinaryFormReaderOf<TWriter>::ReadShortString() {
  // One length byte, so a short string holds at most 255 bytes.
  return ReadBytes(ReadByte());
}

template <class TWriter>
std::string_view TBinaryFormReaderOf<TWriter>::ReadName(TNameKind kind, const char* what) {
  const std::size_t offset = FPos;
  const std::string_view name = ReadShortString();
  // A set member may be an identifier or a decimal number, but not dotted.
  const bool valid =
      kind == TNameKind::Dotted ? IsDottedIdentifier(name) : IsIdentifier(name) || IsDecimal(name);
  if (!valid)
    Fail(offset, std::string("invalid ") + what);
  return name;
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::Enter(int level) {
  // With MaxNesting at 256, the levels 0 to 255 are accepted.
  if (level >= MaxNesting) {
    Fail(FPos, "objects and values nest deeper than " + std::to_string(MaxNesting) + " levels");
  }
}

template <class TWriter>
void TBinaryFormReaderOf<TWriter>::Fail(std::size_t offset, const std::string& message) const {
  // The message names the offset first, so tests can match "offset N:".
  throw EFormStreamError("Invalid binary form at offset " + std::to_string(offset) + ": " +
                         message);
}

// The explicit instantiations compile these bodies for both writers that the header declares
// extern.
template class TBinaryFormReaderOf<TFormTextWriter>;
template class TBinaryFormReaderOf<TNullTextWriter>;

}  // namespace migwizard
