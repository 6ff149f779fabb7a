// Writers that take every call of a form reader and build nothing, for a
// reader that only checks its input: the text reader with the binary writer
// replaced reads a text form as the conversion does and raises the same
// errors, without producing the stream; the binary reader likewise without
// producing the text. Each call has the writer's signature and does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace migwizard {

struct TStringValue;

// Stands in for TFormBinaryWriter.
class TNullBinaryWriter {
 public:
  // Tells the reader that values need not be gathered for it.
  static constexpr bool Writes = false;

  void Reserve(std::size_t) {}
  void Byte(std::uint8_t) {}
  void Raw(std::string_view) {}
  void UInt(std::uint64_t, int) {}
  void ShortString(std::string_view) {}
  void Integer(std::int64_t) {}
  void StringValue(const TStringValue&, bool) {}
};

// Stands in for TFormTextWriter.
class TNullTextWriter {
 public:
  // Tells the reader that values need not be gathered for it.
  static constexpr bool Writes = false;

  void Reserve(std::size_t) {}
  void BeginObject(int, int, std::optional<std::int64_t>, std::string_view, std::string_view) {}
  void EndObject(int) {}
  void BeginProperty(int, std::string_view) {}
  void EndProperty() {}
  void Word(std::string_view) {}
  void Integer(std::int64_t) {}
  void AnsiString(std::string_view, int) {}
  void WideString(std::u16string_view, int) {}
  void Binary(std::string_view, int) {}
  void BeginSet() {}
  void SetMember(bool, std::string_view) {}
  void EndSet() {}
  void BeginList() {}
  void ListItem(int) {}
  void EndList() {}
  void BeginCollection() {}
  void BeginItem(int, std::optional<std::int64_t>) {}
  void EndItem(int) {}
  void EndCollection() {}
};

}  // namespace migwizard
