// TConvertedList: the form objects a run converted, as it keeps them until
// its end. A large run converts a hundred thousand; each is held as a
// record of small numbers (its texts held once in a pool: form paths, class
// names, rules, object names), with what the rules did with its properties
// only when the object came with it. Reading an object gives a
// TConvertedObject value, the same as the one added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "forms/FormFile.h"
#include "rtl/IndexIterator.h"
#include "rtl/TextPool.h"

namespace migwizard {

// A converted object as the list holds it, read in place: for a caller that
// writes every object out and keeps none (a report).
struct TConvertedObjectView {
  const std::string& File;
  const std::string& Name;
  const std::string& OldType;
  const std::string& NewType;
  int Line;
  const std::string& Rule;
  const std::vector<TPropertyChange>& Properties;
};

class TConvertedList {
 public:
  using TIterator = TIndexIterator<TConvertedList, TConvertedObject>;

  TConvertedList() = default;
  TConvertedList(std::initializer_list<TConvertedObject> objects);
  // A list of objects made elsewhere (a test's).
  TConvertedList(
      const std::vector<TConvertedObject>& objects);  // NOLINT(google-explicit-constructor)

  void Add(const TConvertedObject& object);
  void Add(const std::vector<TConvertedObject>& objects);
  // Leaves out the objects of `file` (a file the run left out).
  void EraseFile(const std::string& file);

  std::size_t size() const { return FRecords.size(); }
  bool empty() const { return FRecords.empty(); }
  TConvertedObject operator[](std::size_t index) const;
  TIterator begin() const { return {this, 0}; }
  TIterator end() const { return {this, size()}; }

  // The object read in place; valid until the list changes.
  TConvertedObjectView View(std::size_t index) const;
  // Parts of an object read without building it.
  const std::string& FileOf(std::size_t index) const;
  const std::string& NameOf(std::size_t index) const;
  const std::string& OldTypeOf(std::size_t index) const;
  const std::string& NewTypeOf(std::size_t index) const;

 private:
  using TId = TTextPool::TId;
  static constexpr std::uint32_t NoProperties = UINT32_MAX;

  struct TRecord {
    TId File = 0;
    TId Name = 0;
    TId OldType = 0;
    TId NewType = 0;
    TId Rule = 0;
    std::int32_t Line = 0;
    std::uint32_t Properties = NoProperties;  // its place in FProperties
  };

  TTextPool FTexts;
  // Deques: a growing list is never copied to a larger block.
  std::deque<TRecord> FRecords;
  std::deque<std::vector<TPropertyChange>> FProperties;
};

}  // namespace migwizard
