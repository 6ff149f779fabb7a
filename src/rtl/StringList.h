// TStringList: the ordered list of strings that type maps, rule tables, file
// lists, the undo list and the alias list are built on.
//
// A list may be sorted (case-insensitive order, binary search, duplicates
// ignored). Comparisons ignore case. Every entry may carry an integer and an owned object;
// the list frees an entry's object when the entry is removed or the list is
// destroyed. Entries can be read as name=value pairs: the name ends at the
// first "=" and lookups by name ignore case. Joined as text, every entry is
// followed by CR LF.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace migwizard {

// The base of objects that a string list can own.
class TObject {
 public:
  virtual ~TObject() = default;
};

class TStringList : public TObject {
 public:
  TStringList() = default;
  explicit TStringList(bool sorted) : FSorted(sorted) {}
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;
  TStringList(TStringList&&) = default;
  TStringList& operator=(TStringList&&) = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  const std::string& operator[](int index) const { return Strings(index); }
  const std::string& Strings(int index) const;
  void Put(int index, std::string value);

  // Adds an entry; a sorted list places it in order and returns the index of
  // an equal entry instead when it has one (the new object, if any, is then
  // discarded).
  int Add(std::string value);
  int AddObject(std::string value, std::unique_ptr<TObject> object);
  int AddInt(std::string value, int number);
  void Delete(int index);
  void Clear();
  // Cuts the list back to its first `count` entries.
  void Truncate(int count);

  int IndexOf(std::string_view value) const;
  // Binary search of a sorted list: true when found; `index` is the position
  // of the entry or where it would be inserted.
  bool Find(std::string_view value, int& index) const;

  TObject* Objects(int index) const;
  // Hands over an entry's object; the entry keeps its string and has none.
  std::unique_ptr<TObject> ReleaseObject(int index);
  int Integers(int index) const;
  void SetInteger(int index, int number);

  // Name=value access.
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  int IndexOfName(std::string_view name) const;
  std::string Values(std::string_view name) const;
  // Sets the value of a name, adding the entry when missing; an empty value removes it.
  void SetValue(std::string_view name, std::string_view value);

  // Every entry followed by CR LF.
  std::string Text() const;
  // Replaces the entries with the lines of `text`, split at CR LF, lone CR and lone LF.
  void SetText(std::string_view text);
  // Every entry followed by `separator` (e.g. "\n").
  std::string Join(std::string_view separator) const;

  bool Sorted() const { return FSorted; }
  void SetSorted(bool sorted);

  void Sort();
  // Stable sort by a caller's order; `less` sees the entries' strings.
  void CustomSort(const std::function<bool(const std::string&, const std::string&)>& less);

 private:
  struct TEntry {
    std::string Str;
    int Int = 0;
    std::unique_ptr<TObject> Obj;
  };

  int InsertEntry(TEntry entry);
  void CheckIndex(int index) const;

  std::vector<TEntry> FItems;
  bool FSorted = false;
};

}  // namespace migwizard
