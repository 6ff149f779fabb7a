// Feeds arbitrary bytes to the component-stream converters. Every input must
// either convert or raise EFormStreamError; and the text written for a binary
// stream must read back into a stream that converts to the same text again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formstream/FormStream.h"

namespace {

using migwizard::EFormStreamError;
using migwizard::ObjectBinaryToText;
using migwizard::ObjectTextToBinary;
using migwizard::TFloatSpelling;

void CheckBinary(std::string_view input) {
  std::string text;
  try {
    text = ObjectBinaryToText(input, TFloatSpelling::Exact);
  } catch (const EFormStreamError&) {
    return;
  }
  // Text we wrote must read back, and from then on the round trip is exact.
  const std::string binary = ObjectTextToBinary(text);
  const std::string again = ObjectBinaryToText(binary, TFloatSpelling::Exact);
  if (ObjectTextToBinary(again) != binary)
    __builtin_trap();
  ObjectBinaryToText(input, TFloatSpelling::Delphi);
}

void CheckText(std::string_view input) {
  try {
    ObjectTextToBinary(input);
  } catch (const EFormStreamError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckBinary(input);
  CheckText(input);
  return 0;
}
