// Reads the text form of one root object and writes its binary component
// stream. Accepts Delphi's layout and every other spelling of the text form:
// keywords in any case, both float layouts and the s, c, d suffixes, #n and
// #$n codes, strings joined with "+", "[n]" child positions and item orders,
// Null (an identifier inside a list, where its code would end the list). Raises EFormStreamError
// naming the line and column of the fault.
//
// The writer is a parameter: TFormTextReader writes the stream, and
// TFormTextChecker reads the same text the same way, faults and messages
// alike, and builds nothing (the check of a converted form before it is
// written over its original).
#pragma once

#include <string>
#include <string_view>

#include "formstream/FormBinaryWriter.h"
#include "formstream/FormCharset.h"
#include "formstream/FormTextLexer.h"
#include "formstream/NullFormWriters.h"

namespace migwizard {

template <class TWriter>
class TFormTextReaderOf {
 public:
  explicit TFormTextReaderOf(std::string_view text, TFormCharset charset = TFormCharset::Ansi);

  // Reads the whole text, raising EFormStreamError at its first fault.
  void Read();
  // What the writer was given: the binary stream, "TPF0" first, once read.
  TWriter& Writer() { return FWriter; }

 private:
  void ReadObject(int level);
  void ReadHeader();
  void ReadProperties(int level, bool inItem);
  void ReadProperty(int level);
  void ReadValue(int level, bool listItem);
  void ReadIdentValue(bool listItem);
  void ReadFloat();
  void ReadStrings(bool listItem);
  void ReadSet();
  void ReadList(int level);
  void ReadCollection(int level);
  [[gnu::always_inline]] inline std::string_view ReadDottedName(const char* what);
  std::string_view ReadDottedParts(std::string_view first, const char* what);
  std::string_view ReadNamePart(const char* what);
  std::string_view CheckNameLength(std::string_view name, const char* what) const;
  std::int64_t ReadPosition();

  bool IsSymbol(char symbol) const;
  bool IsKeyword(TFormKeyword keyword) const;
  void Expect(char symbol);
  bool AtObjectKeyword() const;
  void Enter(int level) const;
  [[noreturn]] void Fail(const std::string& message) const;
  [[gnu::noinline, noreturn]] void FailExpected(const std::string& what) const;
  [[gnu::noinline, noreturn]] void FailExpectedSymbol(char symbol) const;
  [[gnu::noinline, noreturn]] void FailTooLong(const char* what) const;

  TFormTextLexer FLexer;
  TWriter FWriter;
  std::string FName;               // a dotted name being read, reused
  std::size_t FFirstPartSize = 0;  // the length of its first part
  TStringValue FString;            // a string value being read, reused
};

using TFormTextReader = TFormTextReaderOf<TFormBinaryWriter>;
using TFormTextChecker = TFormTextReaderOf<TNullBinaryWriter>;

extern template class TFormTextReaderOf<TFormBinaryWriter>;
extern template class TFormTextReaderOf<TNullBinaryWriter>;

}  // namespace migwizard
