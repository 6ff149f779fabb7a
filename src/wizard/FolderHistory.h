// The folder histories of the wizard's combo boxes as they are remembered
// between runs: newest first, each folder once (letter case ignored; the
// newest place wins), at most MaxHistoryCount folders. The settings store
// keeps a history as one value, every folder followed by CR LF.
//
// Reading stops as soon as the history is full, so a value that an older
// version let grow without bound costs no more than its first folders.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace migwizard {

// The most folders a history keeps.
inline constexpr std::size_t MaxHistoryCount = 10;

// The history stored as `text`: its lines (split at CR LF, CR or LF) in
// order, without empty lines and later duplicates, cut to MaxHistoryCount.
std::vector<std::string> HistoryFromText(std::string_view text);

// The text a history is stored as: its first MaxHistoryCount folders, each
// followed by CR LF.
std::string HistoryText(const std::vector<std::string>& history);

// Puts `folder` first unless it is empty or the history holds it already
// (letter case ignored), where it keeps its place; cuts the history to
// MaxHistoryCount folders.
void AddFolderToHistory(std::vector<std::string>& history, const std::string& folder);

}  // namespace migwizard
