#include "formstream/FormTextReader.h"

#include "floattext/FloatText.h"
#include "formstream/FormStreamError.h"
#include "formstream/FormValueType.h"

namespace migwizard {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

std::string_view WithoutMark(std::string_view text) {
  if (text.substr(0, Utf8Mark.size()) == Utf8Mark)
    text.remove_prefix(Utf8Mark.size());
  return text;
}

std::string Quoted(const TFormToken& token) {
  if (token.Kind == TTokenKind::End)
    return "the end of the text";
  std::string quoted = "'";
  quoted += token.Text.substr(0, 40);
  quoted += '\'';
  return quoted;
}

}  // namespace

template <class TWriter>
TFormTextReaderOf<TWriter>::TFormTextReaderOf(std::string_view text, TFormCharset charset)
    : FLexer(WithoutMark(text),
             charset == TFormCharset::Utf8 || text.substr(0, Utf8Mark.size()) == Utf8Mark,
             TWriter::Writes) {
  // The stream is shorter than its text: room for it at once, with space
  // left for a file header to go in front without another copy.
  FWriter.Reserve(text.size() + 256);
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::Read() {
  FWriter.Raw(FormSignature);
  FLexer.Next();
  ReadObject(0);
  if (FLexer.Token().Kind != TTokenKind::End)
    Fail("text after the end of the root object");
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadObject(int level) {
  Enter(level);
  ReadHeader();
  ReadProperties(level + 1, false);
  FWriter.Byte(0);
  while (AtObjectKeyword())
    ReadObject(level + 1);
  if (!IsKeyword(TFormKeyword::End))
    FailExpected("'end'");
  FLexer.Next();
  FWriter.Byte(0);
}

// Most names are one identifier: the dotted ones are read on their own.
template <class TWriter>
std::string_view TFormTextReaderOf<TWriter>::ReadDottedName(const char* what) {
  const std::string_view first = ReadNamePart(what);
  FFirstPartSize = first.size();
  if (IsSymbol('.'))
    return ReadDottedParts(first, what);
  return CheckNameLength(first, what);
}

// keyword [Name ":"] Class ["[" n "]"]: the prefix byte, class and name.
template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadHeader() {
  const TFormKeyword keyword = FLexer.Token().Keyword;
  int flags = keyword == TFormKeyword::Inherited ? ffInherited
              : keyword == TFormKeyword::Inline  ? ffInline
                                                 : 0;
  FLexer.Next();
  // A name read stays valid until the next one is read: the first is kept
  // for a writer before the class name is read.
  std::string name;
  std::string_view className = ReadDottedName("class name");
  if (IsSymbol(':')) {
    if constexpr (TWriter::Writes)
      name = className;
    FLexer.Next();
    className = ReadDottedName("class name");
  }
  const bool hasPosition = IsSymbol('[');
  const std::int64_t position = hasPosition ? ReadPosition() : 0;
  if (hasPosition)
    flags |= ffChildPos;
  if (flags != 0)
    FWriter.Byte(static_cast<std::uint8_t>(PrefixMark | flags));
  if (hasPosition)
    FWriter.Integer(position);
  FWriter.ShortString(className);
  FWriter.ShortString(name);
}

// Properties up to "end", or in an object up to its first child object.
template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadProperties(int level, bool inItem) {
  for (;;) {
    const TFormToken& token = FLexer.Token();
    if (token.Kind != TTokenKind::Ident || token.Keyword == TFormKeyword::End)
      return;
    if (!inItem && AtObjectKeyword())
      return;
    ReadProperty(level);
  }
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadProperty(int level) {
  FWriter.ShortString(ReadDottedName("property name"));
  Expect('=');
  ReadValue(level, false);
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadValue(int level, bool listItem) {
  const TFormToken& token = FLexer.Token();
  switch (token.Kind) {
    case TTokenKind::Integer:
      FWriter.Integer(token.Integer);
      return FLexer.Next();
    case TTokenKind::Float:
      return ReadFloat();
    case TTokenKind::String:
      return ReadStrings(listItem);
    case TTokenKind::Binary:
      FWriter.Byte(vaBinary);
      FWriter.UInt(token.Bytes.size(), 4);
      FWriter.Raw(token.Bytes);
      return FLexer.Next();
    case TTokenKind::Ident:
      return ReadIdentValue(listItem);
    default:
      break;
  }
  if (IsSymbol('['))
    return ReadSet();
  if (IsSymbol('('))
    return ReadList(level);
  if (IsSymbol('<'))
    return ReadCollection(level);
  FailExpected("value");
}

// True, False, nil, Null, or any other (dotted) identifier.
template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadIdentValue(bool listItem) {
  const TFormKeyword first = FLexer.Token().Keyword;
  const std::string_view name = ReadDottedName("identifier");
  // A dotted name is never one of the words, whatever its first part.
  const TFormKeyword word = name.size() == FFirstPartSize ? first : TFormKeyword::None;
  if (word == TFormKeyword::True) {
    FWriter.Byte(vaTrue);
  } else if (word == TFormKeyword::False) {
    FWriter.Byte(vaFalse);
  } else if (word == TFormKeyword::Nil) {
    FWriter.Byte(vaNil);
  } else if (word == TFormKeyword::Null && !listItem) {
    // In a list its code 00 would end the list: there it stays an identifier.
    FWriter.Byte(vaNull);
  } else {
    FWriter.Byte(vaIdent);
    FWriter.ShortString(name);
  }
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadFloat() {
  const TFormToken& token = FLexer.Token();
  bool fits = false;
  if (token.Suffix == 's') {
    std::uint32_t bits = 0;
    fits = SingleFromDecimal(token.Float, bits);
    FWriter.Byte(vaSingle);
    FWriter.UInt(bits, 4);
  } else if (token.Suffix == 'd') {
    std::uint64_t bits = 0;
    fits = DoubleFromDecimal(token.Float, bits);
    FWriter.Byte(vaDate);
    FWriter.UInt(bits, 8);
  } else if (token.Suffix == 'c') {
    std::int64_t raw = 0;
    fits = CurrencyFromDecimal(token.Float, raw);
    FWriter.Byte(vaCurrency);
    FWriter.UInt(static_cast<std::uint64_t>(raw), 8);
  } else {
    std::string bytes;
    fits = ExtendedFromDecimal(token.Float, bytes);
    FWriter.Byte(vaExtended);
    FWriter.Raw(bytes);
  }
  if (!fits)
    Fail("number out of range");
  FLexer.Next();
}

// String tokens joined by "+".
template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadStrings(bool listItem) {
  TStringValue& value = FString;
  if constexpr (TWriter::Writes)
    value = FLexer.Token().String;
  FLexer.Next();
  while (IsSymbol('+')) {
    FLexer.Next();
    const TFormToken& token = FLexer.Token();
    if (token.Kind != TTokenKind::String)
      Fail("string expected after '+'");
    if constexpr (TWriter::Writes) {
      value.Units += token.String.Units;
      value.Wide = value.Wide || token.String.Wide;
    }
    FLexer.Next();
  }
  FWriter.StringValue(value, listItem);
}

// "[" members separated by "," "]": identifiers, or numbers for a set of integers.
template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadSet() {
  FWriter.Byte(vaSet);
  FLexer.Next();
  for (bool first = true; !IsSymbol(']'); first = false) {
    if (!first)
      Expect(',');
    const TFormToken& token = FLexer.Token();
    if (token.Kind != TTokenKind::Ident && token.Kind != TTokenKind::Integer) {
      FailExpected("set member");
    }
    if (token.Text.size() > MaxShortString)
      FailTooLong("set member");
    FWriter.ShortString(token.Text);
    FLexer.Next();
  }
  FLexer.Next();
  FWriter.Byte(0);
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadList(int level) {
  Enter(level + 1);
  FWriter.Byte(vaList);
  FLexer.Next();
  while (!IsSymbol(')'))
    ReadValue(level + 1, true);
  FLexer.Next();
  FWriter.Byte(0);
}

// "<" items ">", each "item" ["[" n "]"] properties "end".
template <class TWriter>
void TFormTextReaderOf<TWriter>::ReadCollection(int level) {
  Enter(level + 1);
  FWriter.Byte(vaCollection);
  FLexer.Next();
  while (!IsSymbol('>')) {
    if (!IsKeyword(TFormKeyword::Item))
      FailExpected("'item'");
    FLexer.Next();
    if (IsSymbol('['))
      FWriter.Integer(ReadPosition());
    FWriter.Byte(vaList);
    ReadProperties(level + 2, true);
    if (!IsKeyword(TFormKeyword::End))
      FailExpected("'end'");
    FLexer.Next();
    FWriter.Byte(0);
  }
  FLexer.Next();
  FWriter.Byte(0);
}

// An identifier, or identifiers joined by dots (blanks around a dot allowed).
// The name stays valid until the next call: a single identifier is a view of
// the text, a dotted name is gathered in a buffer the reader reuses.
template <class TWriter>
std::string_view TFormTextReaderOf<TWriter>::ReadDottedParts(std::string_view first,
                                                             const char* what) {
  FName.assign(first);
  while (IsSymbol('.')) {
    FName += '.';
    FLexer.Next();
    FName += ReadNamePart(what);
  }
  return CheckNameLength(FName, what);
}

template <class TWriter>
std::string_view TFormTextReaderOf<TWriter>::ReadNamePart(const char* what) {
  const TFormToken& token = FLexer.Token();
  if (token.Kind != TTokenKind::Ident)
    FailExpected(what);
  const std::string_view part = token.Text;
  FLexer.Next();
  return part;
}

template <class TWriter>
std::string_view TFormTextReaderOf<TWriter>::CheckNameLength(std::string_view name,
                                                             const char* what) const {
  if (name.size() > MaxShortString)
    FailTooLong(what);
  return name;
}

// "[" integer "]" after a header or "item".
template <class TWriter>
std::int64_t TFormTextReaderOf<TWriter>::ReadPosition() {
  FLexer.Next();
  const TFormToken& token = FLexer.Token();
  if (token.Kind != TTokenKind::Integer)
    FailExpected("integer");
  const std::int64_t value = token.Integer;
  FLexer.Next();
  Expect(']');
  return value;
}

template <class TWriter>
bool TFormTextReaderOf<TWriter>::IsSymbol(char symbol) const {
  return FLexer.Token().Kind == TTokenKind::Symbol && FLexer.Token().Symbol == symbol;
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::Expect(char symbol) {
  if (!IsSymbol(symbol))
    FailExpectedSymbol(symbol);
  FLexer.Next();
}

template <class TWriter>
bool TFormTextReaderOf<TWriter>::IsKeyword(TFormKeyword keyword) const {
  return FLexer.Token().Keyword == keyword;
}

template <class TWriter>
bool TFormTextReaderOf<TWriter>::AtObjectKeyword() const {
  const TFormKeyword keyword = FLexer.Token().Keyword;
  return keyword == TFormKeyword::Object || keyword == TFormKeyword::Inherited ||
         keyword == TFormKeyword::Inline;
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::Enter(int level) const {
  if (level == 0 && !AtObjectKeyword()) {
    FailExpected("'object', 'inherited' or 'inline'");
  }
  if (level >= MaxNesting) {
    Fail("objects and values nest deeper than " + std::to_string(MaxNesting) + " levels");
  }
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::Fail(const std::string& message) const {
  FLexer.Fail(FLexer.Token().Offset, message);
}

// The faults are raised out of line, so that building their messages costs
// the reading nothing.
template <class TWriter>
void TFormTextReaderOf<TWriter>::FailExpected(const std::string& what) const {
  Fail(what + " expected but " + Quoted(FLexer.Token()) + " found");
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::FailExpectedSymbol(char symbol) const {
  FailExpected(std::string("'") + symbol + "'");
}

template <class TWriter>
void TFormTextReaderOf<TWriter>::FailTooLong(const char* what) const {
  Fail(std::string(what) + " longer than 255 characters");
}

template class TFormTextReaderOf<TFormBinaryWriter>;
template class TFormTextReaderOf<TNullBinaryWriter>;

}  // namespace migwizard
