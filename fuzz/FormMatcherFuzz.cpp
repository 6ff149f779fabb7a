// Runs the form parser's compiled matcher against its reference matcher.
// The first byte chooses the text: the input itself, or a form generated
// from the input's bytes as a stream of choices (then changed in a few
// places). Any difference in what the two collect is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "testing/FormMatcherCheck.h"

namespace {

// The input's bytes as choices; zeros once they run out.
class TByteChoices {
 public:
  explicit TByteChoices(std::string_view bytes) : FBytes(bytes) {}
  unsigned operator()(unsigned bound) {
    if (bound < 2 || FAt >= FBytes.size())
      return 0;
    unsigned value = static_cast<unsigned char>(FBytes[FAt++]);
    if (bound > 256 && FAt < FBytes.size())
      value = value << 8 | static_cast<unsigned char>(FBytes[FAt++]);
    return value % bound;
  }

 private:
  std::string_view FBytes;
  std::size_t FAt = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096)
    return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text;
  if (data[0] % 2 == 0) {
    text = std::string(input);
  } else {
    TByteChoices choices(input);
    const migwizard::testkit::TChoice choose = [&choices](unsigned bound) {
      return choices(bound);
    };
    text = migwizard::testkit::GenerateFormText(choose);
    text = migwizard::testkit::MutateFormText(text, data[0] / 64, choose);
  }
  if (!migwizard::testkit::CompareMatchers(text).empty())
    __builtin_trap();
  return 0;
}
