#include "engine/ChangedFiles.h"

#include <utility>

namespace migwizard {

TChangedFile& TChangedFiles::Note(const std::string& original, const std::string& output,
                                  const std::string& rel, bool& added) {
  const auto [known, isNew] = FIndex.try_emplace(original, FFiles.size());
  added = isNew;
  if (added) {
    TChangedFile& file = FFiles.emplace_back();
    file.Original = original;
    file.Output = output;
    file.Rel = rel;
  }
  return FFiles[known->second];
}

bool TChangedFiles::Forget(const std::string& original) {
  const auto found = FIndex.find(original);
  if (found == FIndex.end())
    return false;
  FFiles.erase(FFiles.begin() + static_cast<std::ptrdiff_t>(found->second));
  FIndex.clear();
  for (std::size_t i = 0; i < FFiles.size(); ++i)
    FIndex.emplace(FFiles[i].Original, i);
  return true;
}

std::vector<TChangedFile> TChangedFiles::Take() {
  FIndex.clear();
  return std::exchange(FFiles, {});
}

}  // namespace migwizard
