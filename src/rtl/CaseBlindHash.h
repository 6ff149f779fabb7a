// Hashing and comparing names without regard to ASCII letter case, as Pascal
// reads them. Both are transparent: a map keyed by std::string is searched
// with a view of a token as it stands, without a copy or an upper-cased one.
#pragma once

#include <cstddef>
#include <string_view>

#include "rtl/StrUtils.h"

namespace migwizard {

struct TCaseBlindHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    // FNV-1a over the upper-case letters.
    std::size_t hash = 14695981039346656037ULL;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(UpCaseChar(c));
      hash *= 1099511628211ULL;
    }
    return hash;
  }
};

struct TCaseBlindEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
};

}  // namespace migwizard
