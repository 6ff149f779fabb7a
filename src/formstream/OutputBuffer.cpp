#include "formstream/OutputBuffer.h"

#include <algorithm>

namespace migwizard {

namespace {

// The string grows by at least this much at a time, so that growing (and
// zeroing the new room) is rare, yet never runs far ahead of the writes.
constexpr std::size_t GrowthStep = 64 * 1024;

}  // namespace

void TOutputBuffer::Grow(std::size_t count) {
  FData.resize(FLength + std::max(count, GrowthStep));
}

}  // namespace migwizard
