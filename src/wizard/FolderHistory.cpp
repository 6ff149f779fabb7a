#include "wizard/FolderHistory.h"

#include <algorithm>

#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

bool Holds(const std::vector<std::string>& history, std::string_view folder) {
  return std::any_of(history.begin(), history.end(),
                     [folder](const std::string& item) { return SameText(item, folder); });
}

}  // namespace

std::vector<std::string> HistoryFromText(std::string_view text) {
  std::vector<std::string> history;
  std::size_t start = 0;
  while (start < text.size() && history.size() < MaxHistoryCount) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view folder = text.substr(start, end - start);
    // The LF of a CR LF ends an empty line, which is skipped like any other.
    if (!folder.empty() && !Holds(history, folder))
      history.emplace_back(folder);
    start = end + 1;
  }
  return history;
}

std::string HistoryText(const std::vector<std::string>& history) {
  std::string text;
  const std::size_t count = std::min(history.size(), MaxHistoryCount);
  for (std::size_t i = 0; i < count; ++i)
    text += history[i] + "\r\n";
  return text;
}

void AddFolderToHistory(std::vector<std::string>& history, const std::string& folder) {
  if (!folder.empty() && !Holds(history, folder))
    history.insert(history.begin(), folder);
  if (history.size() > MaxHistoryCount)
    history.resize(MaxHistoryCount);
}

}  // namespace migwizard
