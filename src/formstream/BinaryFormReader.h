// Reads a binary component stream and writes its text form. Every read is
// checked against the end of the data; a stream that breaks off, holds a length
// past its end, an unknown value type, a name the text form cannot carry, or
// nesting deeper than MaxNesting raises EFormStreamError naming the offset.
//
// The writer is a parameter: TBinaryFormReader writes the text, and
// TBinaryFormChecker reads the same stream the same way, faults and messages
// alike, and builds nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "floattext/FloatText.h"
#include "formstream/FormStreamError.h"
#include "formstream/FormTextWriter.h"
#include "formstream/NullFormWriters.h"

namespace migwizard {

template <class TWriter>
class TBinaryFormReaderOf {
 public:
  TBinaryFormReaderOf(std::string_view binary, TFloatSpelling spelling)
      : FData(binary), FSpelling(spelling) {}

  // Reads the whole stream (signature, root object and its children),
  // raising EFormStreamError at its first fault.
  void Read();
  // What the writer was given: the text of the stream, once read.
  TWriter& Writer() { return FWriter; }

 private:
  // Which names a check admits.
  enum class TNameKind { Dotted, SetMember };

  void ReadObject(int level);
  std::optional<std::int64_t> ReadPrefix(int& flags);
  void ReadProperties(int level);
  void ReadValue(int level);
  bool ReadScalar(std::uint8_t type, int level);
  void ReadFloat(std::uint8_t type);
  void ReadList(int level);
  void ReadSet();
  void ReadCollection(int level);
  void ReadItem(int itemLevel, std::optional<std::int64_t> order);
  void ReadUtf8String(int level);
  void ReadWideString(int level);

  std::uint8_t ReadByte();
  std::uint8_t PeekByte();
  std::string_view ReadBytes(std::size_t count);
  std::uint64_t ReadUnsigned(int size);
  std::uint32_t ReadCount();
  std::int64_t ReadInteger(std::uint8_t type);
  std::string_view ReadShortString();
  std::string_view ReadName(TNameKind kind, const char* what);
  void Enter(int level);

  [[noreturn]] void Fail(std::size_t offset, const std::string& message) const;

  std::string_view FData;
  std::size_t FPos = 0;
  TFloatSpelling FSpelling;
  TWriter FWriter;
};

using TBinaryFormReader = TBinaryFormReaderOf<TFormTextWriter>;
using TBinaryFormChecker = TBinaryFormReaderOf<TNullTextWriter>;

extern template class TBinaryFormReaderOf<TFormTextWriter>;
extern template class TBinaryFormReaderOf<TNullTextWriter>;

}  // namespace migwizard
