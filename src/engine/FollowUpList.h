// TFollowUpList: a run's follow-ups as it keeps them until its end. A large
// run finds a hundred thousand; each is held as a record of small numbers
// (its texts held once in a pool: paths, categories, rules, causes), and a
// reason that names the item's object is held without the name ("%s had
// DatabaseName = 'X' ...", spliced back when read). Reading an item gives
// a TFollowUp value, the same as the one added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "engine/FollowUp.h"
#include "rtl/IndexIterator.h"
#include "rtl/TextPool.h"

namespace migwizard {

class TFollowUpList {
 public:
  using TId = TTextPool::TId;

  using TIterator = TIndexIterator<TFollowUpList, TFollowUp>;

  TFollowUpList() = default;
  TFollowUpList(std::initializer_list<TFollowUp> items);
  // A list of items made elsewhere (a test's, a host's).
  TFollowUpList(const std::vector<TFollowUp>& items);  // NOLINT(google-explicit-constructor)

  void Add(const TFollowUp& item);
  void Add(const std::vector<TFollowUp>& items);
  // Leaves out the items of `file` (a file the run left out).
  void EraseFile(const std::string& file);

  std::size_t size() const { return FRecords.size(); }
  bool empty() const { return FRecords.empty(); }
  TFollowUp operator[](std::size_t index) const;
  TIterator begin() const { return {this, 0}; }
  TIterator end() const { return {this, size()}; }
  // The items as values, for a caller that wants them all at once.
  std::vector<TFollowUp> Items() const;

  // Parts of an item read without building it.
  const std::string& FileOf(std::size_t index) const;
  const std::string& CategoryOf(std::size_t index) const;
  const std::string& ObjectOf(std::size_t index) const;
  // What tells two items apart (file, line, category, reason and object),
  // as numbers: equal for items that say the same.
  std::tuple<TId, int, TId, TId, std::uint32_t, TId> SaidKey(std::size_t index) const;
  // The item's file and object as numbers.
  std::pair<TId, TId> ObjectKey(std::size_t index) const;

 private:
  // A reason held whole has no splice point.
  static constexpr std::uint32_t NoSplice = UINT32_MAX;

  struct TRecord {
    TId File = 0;
    TId Category = 0;
    TId Reason = 0;  // without the object's name when ObjectAt says where it goes
    TId Rule = 0;
    TId Object = 0;
    TId Cause = 0;
    std::int32_t Line = 0;
    std::int32_t OriginalLine = 0;
    std::uint32_t ObjectAt = NoSplice;
  };

  TTextPool FTexts;
  // A deque: a growing list is never copied to a larger block.
  std::deque<TRecord> FRecords;
};

}  // namespace migwizard
