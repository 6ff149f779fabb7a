// Feeds arbitrary bytes to the component-stream converters. Every input must
// either convert or raise EFormStreamError; and the text written for a binary
// stream must read back into a stream that converts to the same text again.
// The checks that read a form and build nothing must give the same outcome as
// the conversions: loads, or the same message and line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/FormFile.h"
#include "formstream/FormStream.h"

namespace {

using namespace migwizard;

// "loads", or the error's line and message.
template <class TRead>
std::string Outcome(TRead read) {
  try {
    read();
    return "loads";
  } catch (const EFormStreamError& error) {
    return std::to_string(error.Line()) + ": " + error.what();
  }
}

template <class TConvert, class TCheck>
void ExpectAlike(TConvert convert, TCheck check) {
  if (Outcome(convert) != Outcome(check))
    __builtin_trap();
}

void CheckBinary(std::string_view input) {
  ExpectAlike([&] { ObjectBinaryToText(input, TFloatSpelling::Exact); },
              [&] { CheckObjectBinary(input, TFloatSpelling::Exact); });
  const std::string file = std::string("\xFF\x0A\x00", 3) + std::string(input);
  ExpectAlike([&] { ReadFormFile(file, "F.dfm"); }, [&] { CheckBinaryFormFile(file, "F.dfm"); });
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
  for (const TFormCharset charset : {TFormCharset::Ansi, TFormCharset::Utf8}) {
    ExpectAlike([&] { ObjectTextToBinary(input, charset); },
                [&] { CheckObjectText(input, charset); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckBinary(input);
  CheckText(input);
  return 0;
}
