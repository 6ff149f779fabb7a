// Writes the text form of a component stream in Delphi's layout. The binary
// reader calls it value by value; levels are nesting levels (root object 0),
// each indented by two spaces, and every line ends in CR LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formstream/OutputBuffer.h"

namespace migwizard {

class TFormTextWriter {
 public:
  // The reader gathers each value whole for it (see TNullTextWriter).
  static constexpr bool Writes = true;

  // The text written so far.
  std::string& Text() { return FText.String(); }
  // Room for `size` bytes of text in all, taken as the text grows.
  void Reserve(std::size_t size) { FText.Reserve(size); }

  // "object Name: Class [n]" (inherited / inline by the flags) and its "end".
  void BeginObject(int level, int flags, std::optional<std::int64_t> childPos,
                   std::string_view className, std::string_view name);
  void EndObject(int level);

  // "Name = " before a value and the line end after it; `level` is the
  // property's level, which the value's continuation lines are relative to.
  void BeginProperty(int level, std::string_view name);
  void EndProperty() { FText.Append("\r\n"); }

  // A value written as it is: a number, an identifier, True, nil, ...
  void Word(std::string_view text) { FText.Append(text); }
  // A whole number in decimal.
  void Integer(std::int64_t value);
  // An 8-bit string (vaString, vaLString): bytes from 128 up stay raw.
  void AnsiString(std::string_view bytes, int level);
  // A string of UTF-16 code units: everything outside 32..126 becomes #n.
  void WideString(std::u16string_view units, int level);
  // Hex digits, 32 bytes a line once there are 32 or more.
  void Binary(std::string_view bytes, int level);

  void BeginSet() { FText.Append('['); }
  void SetMember(bool first, std::string_view name);
  void EndSet() { FText.Append(']'); }

  // A list's items stand one a line at level + 1; ")" follows the last one.
  void BeginList() { FText.Append('('); }
  void ListItem(int itemLevel) { NewLine(itemLevel); }
  void EndList() { FText.Append(')'); }

  // "<", then "item" ... "end" blocks at level + 1, then ">".
  void BeginCollection() { FText.Append('<'); }
  void BeginItem(int itemLevel, std::optional<std::int64_t> order);
  void EndItem(int itemLevel);
  void EndCollection() { FText.Append('>'); }

 private:
  void Position(std::optional<std::int64_t> position);
  void NewLine(int level);
  void Indent(int level) { FText.AppendBlanks(static_cast<std::size_t>(level) * 2); }
  template <class TUnits, class TPlain>
  void Units(const TUnits& units, TPlain plain, int level);

  TOutputBuffer FText;
};

}  // namespace migwizard
