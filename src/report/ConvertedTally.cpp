#include "report/ConvertedTally.h"

#include <algorithm>

namespace migwizard {

TConvertedTally::TConvertedTally(const TConvertedList& objects) {
  for (std::size_t index = 0; index < objects.size(); ++index) {
    ++Count(objects.OldTypeOf(index), objects.NewTypeOf(index))->second;
    ++FTotal;
  }
}

TConvertedTally::TCounts::iterator TConvertedTally::Count(const std::string& oldType,
                                                          const std::string& newType) {
  return FCounts.try_emplace(oldType + " \u2192 " + newType, 0).first;
}

void TConvertedTally::Add(const std::vector<TConvertedObject>& objects) {
  for (const TConvertedObject& object : objects) {
    const TCounts::iterator move = Count(object.OldType, object.NewType);
    ++move->second;
    ++FTotal;
    auto& counts = FFileCounts[object.File];
    const auto counted = std::find_if(counts.begin(), counts.end(),
                                      [&move](const auto& count) { return count.first == move; });
    if (counted != counts.end())
      ++counted->second;
    else
      counts.emplace_back(move, 1);
  }
}

void TConvertedTally::LeaveOut(const std::string& file) {
  const auto found = FFileCounts.find(file);
  if (found == FFileCounts.end())
    return;
  for (const auto& [move, count] : found->second) {
    move->second -= count;
    FTotal -= count;
  }
  FFileCounts.erase(found);
}

// A class move whose every object was left out is not shown.
std::vector<std::pair<std::string, std::size_t>> TConvertedTally::PerClass() const {
  std::vector<std::pair<std::string, std::size_t>> rows;
  for (const auto& [move, count] : FCounts) {
    if (count > 0)
      rows.emplace_back(move, count);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return rows;
}

}  // namespace migwizard
