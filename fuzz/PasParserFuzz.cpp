// Fuzzes the scanner's round-trip promise: for any bytes, the tokens are
// non-empty, follow each other without a gap, and their texts joined give
// the input back. Also scans with KeepQuotes off and from a restart offset,
// which must not fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scanner/PasParser.h"

namespace {

void Check(bool condition) {
  if (!condition)
    __builtin_trap();
}

void CheckRoundTrip(std::string_view text) {
  migwizard::TPasParser parser(text);
  std::string lexem;
  std::string joined;
  while (parser.GetNext(lexem) != migwizard::TokenEnd) {
    Check(!lexem.empty());
    Check(parser.PrevPos() == joined.size());
    Check(parser.Position() == joined.size() + lexem.size());
    joined += lexem;
  }
  Check(lexem.empty());
  Check(joined == text);
}

void ScanWithoutQuotes(std::string_view text, std::size_t restart) {
  migwizard::TPasParser parser(text);
  parser.SetKeepQuotes(false);
  parser.SetPosition(restart);
  std::string lexem;
  std::size_t last = restart;
  while (parser.GetNext(lexem) != migwizard::TokenEnd) {
    Check(parser.PrevPos() >= last && parser.Position() > parser.PrevPos());
    last = parser.Position();
  }
  Check(parser.PrevPos() == text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(text);
  ScanWithoutQuotes(text, size == 0 ? 0 : data[0] % (size + 1));
  return 0;
}
