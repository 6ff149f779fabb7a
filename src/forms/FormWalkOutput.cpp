#include "forms/FormWalkOutput.h"

#include <cstring>

namespace migwizard {

TFormWalkOutput::TFormWalkOutput(std::string_view text, std::string& output)
    : FText(text), FOutput(output) {
  FOutput.reserve(text.size() + text.size() / 8);
}

TFormWalkOutput::TFormWalkOutput(std::string&& buffer, std::string& output)
    : FOutput(output), FBuffer(std::move(buffer)), FInPlace(true) {
  OpenGap();
}

// Moves the text back by the gap: within its buffer when the buffer has the
// room, else into a new one (the old one is let go at once).
void TFormWalkOutput::OpenGap() {
  const std::size_t size = FBuffer.size();
  FGap = GapFor(size);
  if (FBuffer.capacity() >= size + FGap) {
    FBuffer.resize(size + FGap);
    std::memmove(FBuffer.data() + FGap, FBuffer.data(), size);
  } else {
    std::string moved;
    moved.reserve(size + FGap);
    moved.append(FGap, '\0');
    moved += FBuffer;
    FBuffer.swap(moved);
  }
  FText = std::string_view(FBuffer.data() + FGap, size);
}

void TFormWalkOutput::CopyUpTo(std::size_t offset) {
  // Written in place, the copy ends where the text it copies ended, or
  // before: the converted text never overtakes the text.
  Write(FText.substr(FCopied, offset - FCopied));
  FCopied = offset;
}

void TFormWalkOutput::Replace(std::size_t from, std::size_t to, std::string_view replacement) {
  CopyUpTo(from);
  if (FInPlace && FWritten + replacement.size() > FGap + to)
    LeaveBuffer(replacement.size());
  Write(replacement);
  FCopied = to;
}

void TFormWalkOutput::Close() {
  if (!FInPlace)
    return;
  FBuffer.resize(FWritten);
  FOutput = std::move(FBuffer);
  FInPlace = false;
}

// The converted text so far moves to the output, which then takes the rest:
// the objects added more than the gap holds. `room` is what is about to be
// written.
void TFormWalkOutput::LeaveBuffer(std::size_t room) {
  const std::size_t rest = FText.size() - FCopied;
  FOutput.clear();
  FOutput.reserve(FWritten + room + rest + rest / 8);
  FOutput.append(FBuffer.data(), FWritten);
  FInPlace = false;
}

void TFormWalkOutput::Write(std::string_view part) {
  if (part.empty())
    return;
  if (!FInPlace) {
    FOutput += part;
    return;
  }
  std::memmove(FBuffer.data() + FWritten, part.data(), part.size());
  FWritten += part.size();
}

}  // namespace migwizard
