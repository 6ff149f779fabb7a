#include "formstream/OutputBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace migwizard {
namespace {

// Writes of every kind, past several growth steps and past the reserved
// room, with the string taken in between: the buffer holds exactly what a
// plain string given the same writes holds.
TEST(OutputBuffer, HoldsExactlyWhatWasWrittenAcrossGrowthAndTaking) {
  TOutputBuffer buffer;
  buffer.Reserve(1000);
  std::string expected;
  std::mt19937 random(14);
  const std::string letters(300, 'x');
  while (expected.size() < 400000) {
    const std::size_t count = random() % 300;
    switch (random() % 5) {
      case 0:
        buffer.Append(static_cast<char>('a' + count % 26));
        expected += static_cast<char>('a' + count % 26);
        break;
      case 1:
        buffer.Append(std::string_view(letters).substr(0, count));
        expected.append(count, 'x');
        break;
      case 2:  // indents of a few levels and of deep nesting
        buffer.AppendBlanks(count % 3 == 0 ? count : count % 20);
        expected.append(count % 3 == 0 ? count : count % 20, ' ');
        break;
      case 3: {
        char* const out = buffer.Extend(count);
        std::fill(out, out + count, 'e');
        expected.append(count, 'e');
        break;
      }
      default:  // now and then, the string so far
        if (count < 5) {
          ASSERT_EQ(buffer.String(), expected);
        }
    }
    ASSERT_EQ(buffer.Size(), expected.size());
  }
  EXPECT_EQ(buffer.String(), expected);
}

}  // namespace
}  // namespace migwizard
