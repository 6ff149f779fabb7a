// TConvertedTally: the form objects a run converted, counted per class move
// ("TQuery → TVRXQuery") for the HTML page's chart, from a run's list or as
// the run hands each file's objects over; it holds a count per class move
// and, for a file the run may still leave out, that file's counts.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ConvertedList.h"
#include "forms/FormFile.h"

namespace migwizard {

class TConvertedTally {
 public:
  TConvertedTally() = default;
  explicit TConvertedTally(const TConvertedList& objects);

  // One file's objects, as the run takes the file.
  void Add(const std::vector<TConvertedObject>& objects);
  // The run left `file` as it was after all: its objects are not counted.
  void LeaveOut(const std::string& file);

  std::size_t Total() const { return FTotal; }
  // Each class move with its count, the most frequent first (moves of one
  // count in the order of their names).
  std::vector<std::pair<std::string, std::size_t>> PerClass() const;

 private:
  using TCounts = std::map<std::string, std::size_t>;

  TCounts::iterator Count(const std::string& oldType, const std::string& newType);

  TCounts FCounts;
  std::size_t FTotal = 0;
  // What each file added to a class move's count.
  std::unordered_map<std::string, std::vector<std::pair<TCounts::iterator, std::size_t>>>
      FFileCounts;
};

}  // namespace migwizard
