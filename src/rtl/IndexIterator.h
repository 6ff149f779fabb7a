// TIndexIterator: walks a list that hands out its items as values by
// place (list[i]), as lists of compact records do: each step reads the
// item at the next place.
#pragma once

#include <cstddef>
#include <iterator>

namespace migwizard {

template <typename TList, typename TValue>
class TIndexIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = TValue;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = TValue;

  TIndexIterator() = default;
  TIndexIterator(const TList* list, std::size_t index) : FList(list), FIndex(index) {}
  TValue operator*() const { return (*FList)[FIndex]; }
  TIndexIterator& operator++() {
    ++FIndex;
    return *this;
  }
  TIndexIterator operator++(int) {
    TIndexIterator before = *this;
    ++FIndex;
    return before;
  }
  bool operator==(const TIndexIterator& other) const { return FIndex == other.FIndex; }

 private:
  const TList* FList = nullptr;
  std::size_t FIndex = 0;
};

}  // namespace migwizard
