/*
 * Id gives each distinct non-empty text a number from 1 upward and stores it once in a deque,
 * which the hash index views by key; Text reads the number back.
 */
#include "rtl/TextPool.h"

namespace migwizard {

// Slot 0 holds the empty string, so Text(0) is "" and new numbers start at 1.
TTextPool::TTextPool() : FTexts(1) {}

// The copied index would view the other pool's strings, so it is rebuilt over this pool's own.
TTextPool::TTextPool(const TTextPool& other) : FTexts(other.FTexts) {
  IndexAll();
}

TTextPool& TTextPool::operator=(const TTextPool& other) {
  if (this != &other) {
    FTexts = other.FTexts;
    IndexAll();
  }
  return *this;
}

TTextPool::TId TTextPool::Id(std::string_view text) {
  if (text.empty())
    return 0;
  const auto known = FIds.find(text);
  if (known != FIds.end())
    return known->second;
  const auto id = static_cast<TId>(FTexts.size());
  FIds.emplace(FTexts.emplace_back(text), id);
  return id;
}

// The index of copied texts views the copies.
void TTextPool::IndexAll() {
  FIds.clear();
  for (std::size_t id = 1; id < FTexts.size(); ++id)
    FIds.emplace(FTexts[id], static_cast<TId>(id));
}

}  // namespace migwizard
