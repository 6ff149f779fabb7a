// Where the walk over a form text writes the converted text: a string of its
// own, or the front of the very buffer that holds the text.
//
// Written in place, a large form's text and its converted text are not held
// at once. The text is first moved back in its buffer behind a gap, room for
// what the converted objects add; the converted text then grows from the
// front, always behind the part of the text the walk has still to read.
// When the objects add more than the gap holds, the converted text so far
// moves to a string of its own and the walk goes on writing there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace migwizard {

class TFormWalkOutput {
 public:
  // Reads `text` and writes into `output`.
  TFormWalkOutput(std::string_view text, std::string& output);
  // Reads the text in `buffer` and writes over it; `output` gets the
  // converted text when the walk closes.
  TFormWalkOutput(std::string&& buffer, std::string& output);
  TFormWalkOutput(const TFormWalkOutput&) = delete;
  TFormWalkOutput& operator=(const TFormWalkOutput&) = delete;

  // The text to read. Written in place, the text before Copied() may have
  // been written over: the walk reads only from there on.
  std::string_view Text() const { return FText; }
  // The text before this offset is in the output.
  std::size_t Copied() const { return FCopied; }

  // Copies the text from Copied() up to `offset`.
  void CopyUpTo(std::size_t offset);
  // Writes `replacement` in place of the text from `from` to `to`.
  void Replace(std::size_t from, std::size_t to, std::string_view replacement);
  // Hands the converted text written so far to the output.
  void Close();

  // How much room in front of the text a buffer of `size` bytes gets.
  static std::size_t GapFor(std::size_t size) { return size / 16 + 256; }

 private:
  void OpenGap();
  void LeaveBuffer(std::size_t room);
  void Write(std::string_view part);

  std::string_view FText;
  std::string& FOutput;
  std::string FBuffer;       // written in place: the text behind the gap
  bool FInPlace = false;     // writing into FBuffer
  std::size_t FGap = 0;      // where the text begins in FBuffer
  std::size_t FWritten = 0;  // written in place: the converted text's length
  std::size_t FCopied = 0;
};

}  // namespace migwizard
