// TTextPool: texts held once however often they are named. A run's lists
// name the same paths, categories, rules and class names thousands of
// times; their records hold a small number for each text instead.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace migwizard {

class TTextPool {
 public:
  using TId = std::uint32_t;

  TTextPool();
  TTextPool(const TTextPool& other);
  TTextPool& operator=(const TTextPool& other);
  TTextPool(TTextPool&& other) noexcept = default;
  TTextPool& operator=(TTextPool&& other) noexcept = default;

  // The number of `text`, the same for equal texts; the empty text is 0.
  TId Id(std::string_view text);
  const std::string& Text(TId id) const { return FTexts[id]; }

 private:
  void IndexAll();

  // A deque: texts never move, so the index may view them.
  std::deque<std::string> FTexts;
  std::unordered_map<std::string_view, TId> FIds;
};

}  // namespace migwizard
