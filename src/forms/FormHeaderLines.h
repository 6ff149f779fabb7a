// The lines of a form text's object headers, in the order they stand. A
// converted form holds the same objects in the same order as its original
// (the conversion rewrites objects, never adds or removes one), so the n-th
// header of the one is the n-th of the other: a place in the original form
// is found in the converted one by its object.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace migwizard {

// The object headers of a text, nested ones included, in text order: the
// 1-based line and the offset of each header's keyword ("object",
// "inherited", "inline"), and the text's number of lines.
struct TObjectHeaders {
  std::vector<int> Lines;
  std::vector<std::size_t> Offsets;
  int LineCount = 1;
};
TObjectHeaders FindObjectHeaders(std::string_view text);

// Maps the lines of an original form text to those of its converted text,
// given the original's header lines (FindObjectHeaders) and the converted
// text, which it keeps.
class TFormLineMap {
 public:
  TFormLineMap(std::vector<int> originalHeaders, std::string convertedText);
  // The same with the converted text's headers known already (as
  // FindObjectHeaders finds them), their offsets in a text of
  // `headersTextSize` bytes that `convertedText` ends with (the file's
  // encoding mark may stand before it).
  TFormLineMap(std::vector<int> originalHeaders, TObjectHeaders convertedHeaders,
               std::size_t headersTextSize, std::string convertedText);

  // The converted line of the object whose header stands on `line` of the
  // original; a line inside an object keeps its distance from the object's
  // header, short of the next header. A line before any header stays.
  int LineOf(int line) const;
  // The converted line of the property `name` ("Params.Strings") of the
  // object whose header stands on `objectLine` of the original, when the
  // converted object still has it; else the object's converted line.
  int PropertyLine(int objectLine, std::string_view name) const;

 private:
  // The index of the header at or before an original line; npos when none.
  std::size_t HeaderAt(int line) const;
  bool StartsHeader(std::size_t offset) const;
  // Where the line after a converted header's line begins in the text.
  std::size_t LineAfterHeader(std::size_t index) const;

  std::vector<int> FOriginal;
  TObjectHeaders FConverted;
  std::string FText;
  std::size_t FOffsetShift = 0;  // from the headers' offsets to FText's
};

}  // namespace migwizard
